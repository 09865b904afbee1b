/*
 * Gives the option pages their shared dialog steps: message boxes, the return of the focus after a
 * refusal, the decision about a typed folder and the folder picker. The checks arrive as plain
 * results, and the methods here turn them into boxes and focus moves.
 */
#include "COptionPage.h"

#include "CAppData.h"
#include "CDiaDirSelect.h"
#include "CServices.h"
#include "CStringTable.h"
#include "FolderHelpers.h"
#include "HelpTopic.h"
#include "OptionPageChecks.h"
#include "StringIds.h"
#include "WinTypes.h"

namespace zv {

namespace {}  // namespace

COptionPage::COptionPage(const QString& templateName, int helpTopic, QWidget* parent)
    : CDialogBase(templateName, parent), m_helpTopic(helpTopic) {}

void COptionPage::OnHelpKey() {
    SendHelpTopic(m_helpTopic);
}

int COptionPage::Inform(int textId, unsigned icon) {
    return ZvMessageBox(this, LoadString(textId), LoadString(Str::CaptionInformation), icon);
}

void COptionPage::Refuse(const CInputCheck& check, unsigned icon) {
    ZvMessageBox(this, check.Text(), LoadString(Str::CaptionInformation), icon);
    GotoDlgCtrl(check.focusId);
}

bool COptionPage::AcceptFolder(const CFolderCheck& check, const QString& folder, const QString& refuseCaption,
                               int editId) {
    // Both cases that leave the switch by break set this text: Refuse takes the check's own
    // message, a failed creation takes MsgCannotCreate.
    int refusal = 0;
    switch (check.verdict) {
        case CFolderCheck::Verdict::Accept:
            return true;
        case CFolderCheck::Verdict::Refuse:
            refusal = check.messageId;
            break;
        case CFolderCheck::Verdict::AskCreate:
            if (ZvMessageBox(this, LoadString(check.messageId), LoadString(Str::CaptionQuestion),
                             MB_YESNO | MB_ICONQUESTION) != IDYES) {
                // After No there is no warning box, because the user has just decided; only the
                // focus goes back.
                GotoDlgCtrl(editId);
                return false;
            }
            // The folder is created at once, before the page stores its values, and nothing here
            // removes it if the page is cancelled later.
            if (CreateFolderPath(folder)) return true;
            refusal = Str::MsgCannotCreate;
            break;
    }
    ZvMessageBox(this, LoadString(refusal), refuseCaption, MB_ICONWARNING);
    GotoDlgCtrl(editId);
    return false;
}

void COptionPage::ChooseFolder(int editId) {
    CDiaDirSelect picker(this);
    picker.SetPath(GetDlgItemText(editId));
    if (picker.DoModal() == IDOK) SetDlgItemText(editId, picker.GetPath());
}

CSettingsStore& COptionPage::Store() {
    return CAppData::Current().GetSettingsStore();
}

}  // namespace zv
