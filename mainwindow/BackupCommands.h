#pragma once

namespace zv {

class CAppData;
class ICommandRegistry;

// The backup commands of the "Optionen" menu on the database of the application data.

// "Datensicherung...": backup and restore into a folder; a restore closes the windows of the old content.
void RunBackupRestore(ICommandRegistry& frame, CAppData& appData);
// "Daten sichern...": the whole database into the default backup file, then onto volumes.
void RunLegacyBackup(ICommandRegistry& frame, CAppData& appData);
// "Daten restaurieren...": the default backup file from volumes, then into the database.
void RunLegacyRestore(ICommandRegistry& frame, CAppData& appData);
// "Einstellungen...": the folder or mount point of the volume backup.
void RunLegacyBackupSetup(ICommandRegistry& frame, CAppData& appData);

}  // namespace zv
