/*
 * Lets the user type or browse for a database file and adopts it only after a check. Browsing
 * merely fills the edit field; OK runs CheckDatabaseFile, which reads that field, tests the file
 * and hands an accepted path to the application data. OK closes the page only when that method
 * returns true.
 */
#include "CDiaOptionDatabase.h"

#include "CAppData.h"
#include "COpCheckDatabase.h"
#include "CServices.h"
#include "CStringTable.h"
#include "DlgCDiaOptionDatabase.h"
#include "StringIds.h"
#include "WinTypes.h"

namespace zv {

namespace {
constexpr int kHelpTopic = 67;
}  // namespace

CDiaOptionDatabase::CDiaOptionDatabase(QWidget* parent)
    : COptionPage(QString::fromLatin1(DlgCDiaOptionDatabase::kTemplate), kHelpTopic, parent) {}

bool CDiaOptionDatabase::OnInitDialog() {
    if (m_appData) SetDlgItemText(DlgCDiaOptionDatabase::EditPath, m_appData->GetDatabasePath());
    return true;
}

void CDiaOptionDatabase::OnCommand(int id) {
    if (id != DlgCDiaOptionDatabase::ButtonBrowse) return;
    const QString path = CServices::FileDialogs().GetOpenFileName(
        this, QString(), GetDlgItemText(DlgCDiaOptionDatabase::EditPath),
        LoadString(Str::DatabaseFileFilter));
    // An empty result leaves the entered path as it was.
    if (!path.isEmpty()) SetDlgItemText(DlgCDiaOptionDatabase::EditPath, path);
}

bool CDiaOptionDatabase::CheckDatabaseFile() {
    const QString path = GetDlgItemText(DlgCDiaOptionDatabase::EditPath);
    // 0 means accepted; a failure sets a string id instead, and the single test below reports it.
    int message = 0;
    if (path.isEmpty()) {
        message = Str::MsgNoName;
    } else {
        COpCheckDatabase check;
        check.SetPath(path);
        switch (check.Run()) {
            case COpCheckDatabase::kOk:
                break;
            case COpCheckDatabase::kMissing:
                message = Str::MsgMissing;
                break;
            case COpCheckDatabase::kWrongVersion:
                message = Str::MsgWrongVersion;
                break;
            // A result other than the three named above is refused as a bad format, so a code
            // added to the check later is not accepted by accident.
            default:
                message = Str::MsgBadFormat;
                break;
        }
    }
    if (message != 0) {
        Inform(message, MB_ICONINFORMATION);
        GotoDlgCtrl(DlgCDiaOptionDatabase::EditPath);
        return false;
    }
    if (m_appData) {
        m_appData->SetDatabasePath(path);
        m_appData->Save();
    }
    return true;
}

void CDiaOptionDatabase::OnOK() {
    if (CheckDatabaseFile()) EndDialog(IDOK);
}

}  // namespace zv
