#include "CDiaBackupSetup.h"

#include <QFileInfo>
#include <QLineEdit>

#include "CDiaDirSelect.h"
#include "CServices.h"
#include "CSettingsStore.h"
#include "CStringTable.h"
#include "HelpTopic.h"
#include "WinTypes.h"

namespace zv {
namespace {

constexpr int kDriveEdit = 1271;
constexpr int kChooseButton = 1272;
constexpr int kHelpTopic = 35;
constexpr int kInformationCaption = 143;
constexpr int kDefaultDrive = 275;
constexpr int kNoSuchFolder = 276;

}  // namespace

CDiaBackupSetup::CDiaBackupSetup(CSettingsStore& profile, QWidget* parent)
    : CDialogBase(QStringLiteral("CDiaBackupSetup"), parent), m_profile(profile) {}

bool CDiaBackupSetup::OnInitDialog() {
    if (auto* edit = Item<QLineEdit>(kDriveEdit)) edit->setMaxLength(100);
    const QString drive = m_profile.GetString(QStringLiteral("Backup"), QStringLiteral("Drive"));
    SetDlgItemText(kDriveEdit, drive.isEmpty() ? LoadString(kDefaultDrive) : drive);
    return true;
}

void CDiaBackupSetup::OnCommand(int id) {
    if (id != kChooseButton) return;
    CDiaDirSelect picker(this);
    picker.SetPath(GetDlgItemText(kDriveEdit));
    picker.SetHideRemovable(0);
    // The path keeps its letter case: another case names another folder here.
    if (picker.DoModal() == IDOK) SetDlgItemText(kDriveEdit, picker.GetPath());
}

void CDiaBackupSetup::OnHelpKey() {
    SendHelpTopic(kHelpTopic);
}

void CDiaBackupSetup::OnOK() {
    QString drive = GetDlgItemText(kDriveEdit);
    if (drive.size() > 1 && (drive.endsWith(QLatin1Char('/')) || drive.endsWith(QLatin1Char('\\'))))
        drive.chop(1);
    if (drive.isEmpty() || !QFileInfo(drive).isDir()) {
        ZvMessageBox(this, LoadString(kNoSuchFolder), LoadString(kInformationCaption),
                     MB_OK | MB_ICONWARNING);
        GotoDlgCtrl(kDriveEdit);
        return;
    }
    m_profile.PutString(QStringLiteral("Backup"), QStringLiteral("Drive"), drive);
    EndDialog(IDOK);
}

}  // namespace zv
