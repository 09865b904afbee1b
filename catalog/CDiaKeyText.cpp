#include "CDiaKeyText.h"

#include "WinTypes.h"

namespace zv {

namespace {

constexpr int kText = 1956;
constexpr int kMaxText = 500;

}  // namespace

CDiaKeyText::CDiaKeyText(QWidget* parent) : CDialogBase(QStringLiteral("CDiaKeyText"), parent) {}

bool CDiaKeyText::OnInitDialog() {
    SetDlgItemText(kText, m_text);
    return true;
}

void CDiaKeyText::OnOK() {
    m_text = GetDlgItemText(kText).left(kMaxText);
    EndDialog(IDOK);
}

}  // namespace zv
