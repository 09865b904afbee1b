/*
 * Puts the kept label into an edit limited to 50 characters and takes the text back on OK only, so
 * that after Cancel GetText still gives the label from before the dialog was shown.
 */
#include "CDiaContentText.h"

#include <QLineEdit>

#include "DlgCDiaContentText.h"
#include "HelpTopic.h"
#include "WinTypes.h"

namespace zv {

namespace {

constexpr int kMaxLabel = 50;
constexpr int kHelpTopic = 52;

}  // namespace

CDiaContentText::CDiaContentText(QWidget* parent)
    : CDialogBase(QString::fromLatin1(DlgCDiaContentText::kTemplate), parent) {}

bool CDiaContentText::OnInitDialog() {
    Item<QLineEdit>(DlgCDiaContentText::Label)->setMaxLength(kMaxLabel);
    SetDlgItemText(DlgCDiaContentText::Label, m_text);
    return true;
}

void CDiaContentText::OnOK() {
    m_text = GetDlgItemText(DlgCDiaContentText::Label);
    EndDialog(IDOK);
}

void CDiaContentText::OnHelpKey() {
    SendHelpTopic(kHelpTopic);
}

}  // namespace zv
