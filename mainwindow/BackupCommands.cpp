/*
 * Runs the backup and restore dialogs for the main frame. The legacy pair shares one backup file
 * at the default path in the data folder: the backup writes it and then hands it to the volume
 * dialog, while the restore lets the volume dialog go first and then reads the file into the
 * database. Outcomes of that pair are told in message boxes, and database errors go through
 * CErrorBoundary. Where a dialog may have stored other backup options, they are loaded again from
 * the settings store.
 */
#include "BackupCommands.h"

#include "CAppData.h"
#include "CBackup.h"
#include "CBackupProgress.h"
#include "CDbException.h"
#include "CDiaBackup.h"
#include "CDiaBackupRestore.h"
#include "CDiaBackupSetup.h"
#include "CDiaRestore.h"
#include "CErrorBoundary.h"
#include "CFileSDF.h"
#include "CServices.h"
#include "CStringTable.h"
#include "CommandIds.h"
#include "ICommandRegistry.h"
#include "StringIds.h"
#include "WinTypes.h"

namespace zv {

namespace {

void Inform(ICommandRegistry& frame, int textId, unsigned icon) {
    ZvMessageBox(frame.MainWindow(), LoadString(textId), LoadString(Str::CaptionInformation), MB_OK | icon);
}

void ShowFailure(ICommandRegistry& frame, const QString& what) {
    ZvMessageBox(frame.MainWindow(), what, LoadString(Str::AppTitle), MB_OK | MB_ICONERROR);
}

// The volume dialogs start on the stored drive, "A:" when none is stored.
QString BackupDrive(CAppData& appData) {
    const QString drive = appData.GetOptionBackup().GetDrive();
    return drive.isEmpty() ? LoadString(Str::DefaultDrive) : drive;
}

}  // namespace

void RunBackupRestore(ICommandRegistry& frame, CAppData& appData) {
    CDiaBackupRestore dialog(appData.GetDatabasePath(), appData.GetSettingsStore(), frame.MainWindow());
    // The dialog's result is not used: the options are loaded again however it was closed, and
    // IsRestored decides about the windows.
    dialog.DoModal();
    // The dialog may have stored another default folder.
    appData.GetOptionBackup().Load(appData.GetSettingsStore());
    // The windows show the restored rows: the user goes on where he was.
    if (dialog.IsRestored()) frame.RenewWindowsAfter(DatabaseChange::Rows);
}

void RunLegacyBackup(ICommandRegistry& frame, CAppData& appData) {
    if (ZvMessageBox(frame.MainWindow(), LoadString(Str::AskCreateBackup), LoadString(Str::CaptionQuestion),
                     MB_YESNO | MB_ICONQUESTION) != IDYES)
        return;
    // A failed backup ends here: the volumes would otherwise get an older file under the success message.
    try {
        // Declared before the backup that keeps a pointer to it, so it is destroyed after it. Both
        // are gone before the volume dialog opens.
        CBackupProgress progress;
        CBackup backup(&progress);
        if (backup.Backup(appData.GetDatabasePath(), CBackup::GetDefaultPath(appData.GetDataFolder())) !=
            CBackup::kWritten) {
            ShowFailure(frame, backup.ErrorText());
            return;
        }
    } catch (const CDbException& e) {
        CErrorBoundary::Report(frame.MainWindow(), e);
        return;
    } catch (const CFileException& e) {
        ShowFailure(frame, QString::fromUtf8(e.what()));
        return;
    }
    CDiaBackup dialog(frame.MainWindow());
    // Must be the path the backup was just written to.
    dialog.SetFilePath(CBackup::GetDefaultPath(appData.GetDataFolder()));
    dialog.SetTargetPath(BackupDrive(appData));
    if (dialog.DoModal() == IDOK)
        Inform(frame, 281, MB_ICONINFORMATION);
    else
        Inform(frame, 286, MB_ICONWARNING);
}

void RunLegacyRestore(ICommandRegistry& frame, CAppData& appData) {
    CDiaRestore dialog(frame.MainWindow());
    dialog.SetFilePath(CBackup::GetDefaultPath(appData.GetDataFolder()));
    dialog.SetSourcePath(BackupDrive(appData));
    // Without OK the function ends here, before windows are closed and before the restore begins.
    if (dialog.DoModal() != IDOK) {
        Inform(frame, 287, MB_ICONWARNING);
        return;
    }
    // Comes before the restore, so the windows are dealt with whatever its outcome;
    // RunBackupRestore renews them only after a restore that took place.
    frame.CloseWindowsAfter(DatabaseChange::Archive);
    try {
        CBackupProgress progress;
        CBackup backup(&progress);
        // Three outcomes follow: kBadFormat with an error text shows that text, kRestored shows
        // text 285, and anything else, kBadFormat without a text included, shows text 520.
        const int result =
            backup.Restore(appData.GetDatabasePath(), CBackup::GetDefaultPath(appData.GetDataFolder()));
        // The joined file is checked as any other: a missing or cut volume names what is missing.
        if (result == CBackup::kBadFormat && !backup.ErrorText().isEmpty())
            ShowFailure(frame, backup.ErrorText());
        else
            Inform(frame, result == CBackup::kRestored ? 285 : 520, MB_ICONINFORMATION);
    } catch (const CDbException& e) {
        // An exception skips the messages above, so the user sees one box with the failure and no
        // result text.
        CErrorBoundary::Report(frame.MainWindow(), e);
    } catch (const CFileException& e) {
        ShowFailure(frame, QString::fromUtf8(e.what()));
    }
}

void RunLegacyBackupSetup(ICommandRegistry& frame, CAppData& appData) {
    CDiaBackupSetup dialog(appData.GetSettingsStore(), frame.MainWindow());
    // The dialog is given the settings store and not the option object, so after OK the options in
    // memory have to be loaded again. Otherwise they stay as they are.
    if (dialog.DoModal() == IDOK) appData.GetOptionBackup().Load(appData.GetSettingsStore());
}

}  // namespace zv
