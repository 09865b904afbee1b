/*
 * Edits one folder path and stores it in the profile only once it has proved to be an existing
 * folder. The field starts with the stored path or a default text and can be filled by the folder
 * picker, while checking is left to OnOK. A path that fails there keeps the dialog open, so IDOK
 * means that the value was handed to the profile.
 */
#include "CDiaBackupSetup.h"

#include <QFileInfo>
#include <QLineEdit>

#include "CDiaDirSelect.h"
#include "CServices.h"
#include "CSettingsStore.h"
#include "CStringTable.h"
#include "DlgCDiaBackupSetup.h"
#include "HelpTopic.h"
#include "StringIds.h"
#include "WinTypes.h"

namespace zv {
namespace {

constexpr int kHelpTopic = 35;

}  // namespace

CDiaBackupSetup::CDiaBackupSetup(CSettingsStore& profile, QWidget* parent)
    : CDialogBase(QString::fromLatin1(DlgCDiaBackupSetup::kTemplate), parent), m_profile(profile) {}

bool CDiaBackupSetup::OnInitDialog() {
    if (auto* edit = Item<QLineEdit>(DlgCDiaBackupSetup::DriveEdit)) edit->setMaxLength(100);
    const QString drive = m_profile.GetString(QStringLiteral("Backup"), QStringLiteral("Drive"));
    // The default text is only shown; it reaches the profile when the user confirms it with OK.
    SetDlgItemText(DlgCDiaBackupSetup::DriveEdit, drive.isEmpty() ? LoadString(Str::DefaultDrive) : drive);
    return true;
}

void CDiaBackupSetup::OnCommand(int id) {
    if (id != DlgCDiaBackupSetup::ChooseButton) return;
    CDiaDirSelect picker(this);
    picker.SetPath(GetDlgItemText(DlgCDiaBackupSetup::DriveEdit));
    picker.SetHideRemovable(0);
    // The path keeps its letter case: another case names another folder here.
    if (picker.DoModal() == IDOK) SetDlgItemText(DlgCDiaBackupSetup::DriveEdit, picker.GetPath());
}

void CDiaBackupSetup::OnHelpKey() {
    SendHelpTopic(kHelpTopic);
}

void CDiaBackupSetup::OnOK() {
    QString drive = GetDlgItemText(DlgCDiaBackupSetup::DriveEdit);
    // Cuts one separator at the end, so "/media/usb/" is stored as "/media/usb". The size test
    // keeps the root "/" whole, which would otherwise become empty and be refused below.
    if (drive.size() > 1 && (drive.endsWith(QLatin1Char('/')) || drive.endsWith(QLatin1Char('\\'))))
        drive.chop(1);
    // isDir() is false for a missing path and for a plain file alike, so both get the same
    // message.
    if (drive.isEmpty() || !QFileInfo(drive).isDir()) {
        ZvMessageBox(this, LoadString(Str::NoSuchFolder), LoadString(Str::CaptionInformation),
                     MB_OK | MB_ICONWARNING);
        GotoDlgCtrl(DlgCDiaBackupSetup::DriveEdit);
        return;
    }
    m_profile.PutString(QStringLiteral("Backup"), QStringLiteral("Drive"), drive);
    EndDialog(IDOK);
}

}  // namespace zv
