#include "CDiaFolder.h"

#include <QLineEdit>
#include <QPlainTextEdit>

#include "COpFolderSave.h"
#include "CServices.h"
#include "CStringTable.h"
#include "HelpTopic.h"
#include "WinTypes.h"

namespace zv {

namespace {

constexpr int kName = 1424;
constexpr int kDescription = 1457;
constexpr int kMaxNameLength = 100;
constexpr int kHelpTopic = 50;
constexpr int kCaptionInformation = 143;

}  // namespace

CDiaFolder::CDiaFolder(const QString& databasePath, QWidget* parent)
    : CDialogBase(QStringLiteral("CDiaFolder"), parent), m_databasePath(databasePath) {}

bool CDiaFolder::OnInitDialog() {
    Item<QLineEdit>(kName)->setMaxLength(kMaxNameLength);
    COpFolderSave::ReadFolder(m_databasePath, m_nr, &m_name, &m_description);
    SetDlgItemText(kName, m_name);
    Item<QPlainTextEdit>(kDescription)->setPlainText(m_description);
    return true;
}

void CDiaFolder::OnOK() {
    m_name = GetDlgItemText(kName);
    m_description = Item<QPlainTextEdit>(kDescription)->toPlainText();
    COpFolderSave op(m_databasePath);
    op.SetFolderNr(m_nr);
    op.SetName(m_name);
    op.SetDescription(m_description);
    if (const int refusal = op.Check()) {
        ZvMessageBox(this, LoadString(refusal), LoadString(kCaptionInformation), MB_OK | MB_ICONINFORMATION);
        GotoDlgCtrl(kName);
        return;
    }
    m_nr = op.Run();
    EndDialog(IDOK);
}

void CDiaFolder::OnHelpKey() {
    SendHelpTopic(kHelpTopic);
}

}  // namespace zv
