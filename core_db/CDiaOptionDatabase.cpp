#include "CDiaOptionDatabase.h"

#include "CAppData.h"
#include "COpCheckDatabase.h"
#include "CServices.h"
#include "CStringTable.h"
#include "WinTypes.h"

namespace zv {

namespace {
constexpr int kHelpTopic = 67;
constexpr int kEditPath = 1424;
constexpr int kButtonBrowse = 1668;
constexpr int kFilter = 693;
constexpr int kMsgNoName = 698;
constexpr int kMsgMissing = 699;
constexpr int kMsgBadFormat = 700;
constexpr int kMsgWrongVersion = 701;
}  // namespace

CDiaOptionDatabase::CDiaOptionDatabase(QWidget* parent)
    : COptionPage(QStringLiteral("CDiaOptionDatabase"), kHelpTopic, parent) {}

bool CDiaOptionDatabase::OnInitDialog() {
    if (m_appData) SetDlgItemText(kEditPath, m_appData->GetDatabasePath());
    return true;
}

void CDiaOptionDatabase::OnCommand(int id) {
    if (id != kButtonBrowse) return;
    const QString path = CServices::FileDialogs().GetOpenFileName(this, QString(), GetDlgItemText(kEditPath),
                                                                  LoadString(kFilter));
    if (!path.isEmpty()) SetDlgItemText(kEditPath, path);
}

bool CDiaOptionDatabase::CheckDatabaseFile() {
    const QString path = GetDlgItemText(kEditPath);
    int message = 0;
    if (path.isEmpty()) {
        message = kMsgNoName;
    } else {
        COpCheckDatabase check;
        check.SetPath(path);
        switch (check.Run()) {
            case COpCheckDatabase::kOk:
                break;
            case COpCheckDatabase::kMissing:
                message = kMsgMissing;
                break;
            case COpCheckDatabase::kWrongVersion:
                message = kMsgWrongVersion;
                break;
            default:
                message = kMsgBadFormat;
                break;
        }
    }
    if (message != 0) {
        Inform(message, MB_ICONINFORMATION);
        GotoDlgCtrl(kEditPath);
        return false;
    }
    if (m_appData) {
        m_appData->SetDatabasePath(path);
        m_appData->Save();
    }
    return true;
}

void CDiaOptionDatabase::OnOK() {
    if (CheckDatabaseFile()) EndSaved();
}

}  // namespace zv
