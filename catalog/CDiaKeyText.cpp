/*
 * Shows the kept text for editing and stores it on OK, cut to 500 characters: of 510 typed, the
 * last 10 are dropped. Cancel keeps the former text.
 */
#include "CDiaKeyText.h"

#include "DlgCDiaKeyText.h"
#include "WinTypes.h"

namespace zv {

namespace {

constexpr int kMaxText = 500;

}  // namespace

CDiaKeyText::CDiaKeyText(QWidget* parent)
    : CDialogBase(QString::fromLatin1(DlgCDiaKeyText::kTemplate), parent) {}

bool CDiaKeyText::OnInitDialog() {
    SetDlgItemText(DlgCDiaKeyText::Text, m_text);
    return true;
}

void CDiaKeyText::OnOK() {
    m_text = GetDlgItemText(DlgCDiaKeyText::Text).left(kMaxText);
    EndDialog(IDOK);
}

}  // namespace zv
