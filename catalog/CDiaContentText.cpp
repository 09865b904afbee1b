#include "CDiaContentText.h"

#include <QLineEdit>

#include "HelpTopic.h"
#include "WinTypes.h"

namespace zv {

namespace {

constexpr int kLabel = 1450;
constexpr int kMaxLabel = 50;
constexpr int kHelpTopic = 52;

}  // namespace

CDiaContentText::CDiaContentText(QWidget* parent) : CDialogBase(QStringLiteral("CDiaContentText"), parent) {}

bool CDiaContentText::OnInitDialog() {
    Item<QLineEdit>(kLabel)->setMaxLength(kMaxLabel);
    SetDlgItemText(kLabel, m_text);
    return true;
}

void CDiaContentText::OnOK() {
    m_text = GetDlgItemText(kLabel);
    EndDialog(IDOK);
}

void CDiaContentText::OnHelpKey() {
    SendHelpTopic(kHelpTopic);
}

}  // namespace zv
