#pragma once
#include <QString>

namespace zv {

class IBackupProgress;

// Writes the whole archive database into one backup file, and refills the database from such a file.
class CBackup {
  public:
    // Results of Backup.
    static constexpr int kWritten = 0;
    static constexpr int kNotCreated = 1;
    // Results of Restore.
    static constexpr int kRestored = 0;
    static constexpr int kBadFormat = 1;
    static constexpr int kNotOpened = 2;

    // progress, when given, is reported to while the operation runs (it must outlive the calls).
    explicit CBackup(IBackupProgress* progress = nullptr);

    // The temporary name of a backup being written ends in this.
    static constexpr const char* kTemporarySuffix = ".bak.tmp";
    // The temporary name beside target: "<name>.tmp" for a name ending in ".bak", else "<name>.bak.tmp".
    static QString TemporaryPathOf(const QString& target);

    // Writes the database at databasePath into path, from one read transaction (writers elsewhere go on).
    // The file is written under a temporary name beside it (created exclusively, owner-only), flushed to
    // the disk, and takes its name only when complete; temporary files of earlier backups killed midway
    // ("*.bak.tmp") in that folder are removed first. Engine and file errors raise
    // CDbException or CFileException (with the system's reason, "No space left on device"); the target
    // is then left as it was.
    int Backup(const QString& databasePath, const QString& path);
    // Checks the whole file first (kBadFormat leaves the database untouched: a version that cannot be
    // read, a file that is not built as a backup, or one that is not whole), then empties the tables of
    // the backup and refills them in one transaction; an error raised on the way rolls everything back.
    int Restore(const QString& databasePath, const QString& path);
    // True once a restore has replaced the database's content.
    bool IsDatabaseChanged() const { return m_changed; }
    // What failed when Backup returned kNotCreated (the file system's description), or why Restore refused
    // the file with kBadFormat (a sentence naming what is missing; empty for a version it cannot read).
    const QString& ErrorText() const { return m_errorText; }
    // Version of the file last restored.
    int FileVersion() const { return m_fileVersion; }

    // The user's data folder joined with "ZELVORIA.BAK" (never the shared temporary folder).
    static QString GetDefaultPath(const QString& dataFolder);

  private:
    static void RemoveStaleTemporaries(const QString& folder);

    IBackupProgress* m_progress;
    bool m_changed = false;
    int m_fileVersion = 10;
    QString m_errorText;
};

}  // namespace zv
