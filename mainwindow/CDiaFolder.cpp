/*
 * Edits the name and description of one picture folder, leaving reading, checking and storing to
 * COpFolderSave. SetFolderNr has to come before the dialog opens, because OnInitDialog reads the
 * folder by that number.
 */
#include "CDiaFolder.h"

#include <QLineEdit>
#include <QPlainTextEdit>

#include "COpFolderSave.h"
#include "CServices.h"
#include "CStringTable.h"
#include "DlgCDiaFolder.h"
#include "HelpTopic.h"
#include "StringIds.h"
#include "WinTypes.h"

namespace zv {

namespace {

constexpr int kMaxNameLength = 100;
constexpr int kHelpTopic = 50;

}  // namespace

CDiaFolder::CDiaFolder(const QString& databasePath, QWidget* parent)
    : CDialogBase(QString::fromLatin1(DlgCDiaFolder::kTemplate), parent), m_databasePath(databasePath) {}

bool CDiaFolder::OnInitDialog() {
    Item<QLineEdit>(DlgCDiaFolder::Name)->setMaxLength(kMaxNameLength);
    COpFolderSave::ReadFolder(m_databasePath, m_nr, &m_name, &m_description);
    SetDlgItemText(DlgCDiaFolder::Name, m_name);
    Item<QPlainTextEdit>(DlgCDiaFolder::Description)->setPlainText(m_description);
    return true;
}

void CDiaFolder::OnOK() {
    // The members take the typed text before the check, so GetName is meaningful only after IDOK.
    m_name = GetDlgItemText(DlgCDiaFolder::Name);
    m_description = Item<QPlainTextEdit>(DlgCDiaFolder::Description)->toPlainText();
    COpFolderSave op(m_databasePath);
    op.SetFolderNr(m_nr);
    op.SetName(m_name);
    op.SetDescription(m_description);
    // Check returns 0 when the folder can be stored, otherwise the string id of the message.
    if (const int refusal = op.Check()) {
        ZvMessageBox(this, LoadString(refusal), LoadString(Str::CaptionInformation),
                     MB_OK | MB_ICONINFORMATION);
        GotoDlgCtrl(DlgCDiaFolder::Name);
        return;
    }
    // Run gives the folder's number, which replaces the -1 of a new folder for GetFolderNr.
    m_nr = op.Run();
    EndDialog(IDOK);
}

void CDiaFolder::OnHelpKey() {
    SendHelpTopic(kHelpTopic);
}

}  // namespace zv
