#include "CBackup.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <cerrno>
#include <cstdio>
#include <cstring>

#include "CBackupReader.h"
#include "CBackupWriter.h"
#include "CConnectionRegistry.h"
#include "CFileSDF.h"
#include "COpCheckMessageQueue.h"
#include "CPictureSearchIndex.h"
#include "CRecDatenfeld.h"
#include "CSqliteReadScope.h"
#include "CStringTable.h"
#include "IBackupProgress.h"
#include "StringIds.h"

namespace zv {
namespace {

constexpr int kTotalRange = 23;
constexpr int kRecordsRange = 1000;

// Emptied by a restore, in this order; the version row and the user-picture links stay.
constexpr const char* kRestoredTables[] = {
    "Tbl_Bild",
    "Tbl_Stichwort",
    "Tbl_LnkBildStichwort",
    "Tbl_Objekt",
    "Tbl_Filter",
    "Tbl_FilterDetail",
    "Tbl_Report",
    "Tbl_ReportLine",
    "Tbl_ReportField",
    "Tbl_Datenfeld",
    "Tbl_Medium",
    "Tbl_Folder",
    "Tbl_LnkBildFolder",
    "Tbl_Alias",
    "Tbl_LnkStichwortAlias",
    "Tbl_Content",
    "Tbl_KeywordTree",
    "Tbl_LnkBildBild",
    "Tbl_User",
    "Tbl_LnkUserStichwort",
    "Tbl_LnkBildStichwortTree",
};

// Removes a file on scope exit unless released.
class CRemoveOnExit {
  public:
    explicit CRemoveOnExit(QString path) : m_path(std::move(path)) {}
    ~CRemoveOnExit() {
        if (!m_path.isEmpty()) QFile::remove(m_path);
    }
    CRemoveOnExit(const CRemoveOnExit&) = delete;
    CRemoveOnExit& operator=(const CRemoveOnExit&) = delete;
    void Release() { m_path.clear(); }

  private:
    QString m_path;
};

// Reports nothing: the operation runs without a progress window.
class CNoProgress : public IBackupProgress {
  public:
    void Begin() override {}
    void End() override {}
    void SetTotal(int, int, int) override {}
    void SetTotalPos(int) override {}
    void SetPart(int, int) override {}
    void SetPartText(int) override {}
    void SetPartPos(int) override {}
};

// Begin now, End when the scope is left (also by an exception).
class CProgressScope {
  public:
    explicit CProgressScope(IBackupProgress* progress) : m_progress(progress ? *progress : m_none) {
        m_progress.Begin();
    }
    ~CProgressScope() { m_progress.End(); }
    CProgressScope(const CProgressScope&) = delete;
    CProgressScope& operator=(const CProgressScope&) = delete;
    IBackupProgress& operator*() { return m_progress; }

  private:
    CNoProgress m_none;
    IBackupProgress& m_progress;
};

}  // namespace

CBackup::CBackup(IBackupProgress* progress) : m_progress(progress) {}

QString CBackup::GetDefaultPath(const QString& dataFolder) {
    return QDir(dataFolder).filePath(LoadString(Str::DefaultFileName));
}

void CBackup::RemoveStaleTemporaries(const QString& folder) {
    QDir dir(folder);
    dir.setNameFilters({QStringLiteral("*") + kTemporarySuffix});
    dir.setFilter(QDir::Files | QDir::System | QDir::Hidden);
    for (const QString& name : dir.entryList()) dir.remove(name);
}

QString CBackup::TemporaryPathOf(const QString& target) {
    // Always "*.bak.tmp", whatever the chosen name: a backup killed midway leaves a file that the next
    // backup into the folder recognises and removes.
    return target.endsWith(QStringLiteral(".bak"), Qt::CaseInsensitive) ? target + QStringLiteral(".tmp")
                                                                        : target + kTemporarySuffix;
}

int CBackup::Backup(const QString& databasePath, const QString& target) {
    const QString partial = TemporaryPathOf(target);
    // A backup killed midway left its temporary file; this one replaces the name anyway.
    RemoveStaleTemporaries(QFileInfo(target).absolutePath());
    CFileSDF file;
    if (!file.OpenWrite(partial)) {
        m_errorText = QStringLiteral("%1: %2").arg(target, file.ErrorString());
        return kNotCreated;
    }
    file.SetLosslessText(true);
    CRemoveOnExit removePartial(partial);
    {
        CProgressScope scope(m_progress);
        IBackupProgress& progress = *scope;
        progress.SetTotal(kTotalRange, 0, Str::BackupTotalText);
        const auto db = CConnectionRegistry::ForPath(databasePath);
        // One read transaction: the file shows the database at one moment, and writers of other
        // processes are not held up (nor is the backup by them).
        const CSqliteReadScope snapshot(db);
        const CWriteRunScope run;
        CBackupWriter(*db, file, progress).WriteAll();
    }
    // Close flushes the file to the disk: the name is given only to a file that is there whole.
    file.Close();
    // rename() replaces an older file of that name in one step.
    if (std::rename(QFile::encodeName(partial).constData(), QFile::encodeName(target).constData()) != 0) {
        throw CFileException(
            QStringLiteral("%1: %2").arg(target, QString::fromLocal8Bit(std::strerror(errno))));
    }
    removePartial.Release();
    return kWritten;
}

int CBackup::Restore(const QString& databasePath, const QString& path) {
    m_changed = false;
    m_errorText.clear();
    CFileSDF file;
    if (!file.OpenRead(path)) return kNotOpened;
    CBackupReader reader(file);
    // A restore replaces the whole archive: a file that is not whole is refused before anything changes.
    if (!reader.Check()) {
        m_errorText = reader.Problem();
        return kBadFormat;
    }
    m_fileVersion = reader.Version();

    CProgressScope scope(m_progress);
    IBackupProgress& progress = *scope;
    progress.SetTotal(kTotalRange, 0, Str::RestoreTotalText);
    const auto db = CConnectionRegistry::ForPath(databasePath);
    CSqliteTransaction transaction(*db);
    const CWriteRunScope run;
    const int tables = static_cast<int>(std::size(kRestoredTables));
    progress.SetPart(tables + 1, Str::EmptyingText);
    // The quick search's index is built once from the restored pictures, not row by row.
    CPictureSearchIndex::Drop(*db);
    for (int i = 0; i < tables; ++i) {
        db->Exec(QStringLiteral("DELETE FROM ") + QLatin1String(kRestoredTables[i]));
        if (i + 1 < tables) progress.SetPartPos(i + 1);
    }
    // The standard field rows exist before any record is read: a file's row of such a number is skipped.
    CRecDatenfeld fields(databasePath);
    fields.Open();
    fields.EnsureStandardRows();
    progress.SetPart(kRecordsRange, Str::EmptyingText);
    reader.AddRecords(*db, progress);
    CPictureSearchIndex::Ensure(*db);
    transaction.Commit();
    m_changed = true;
    return kRestored;
}

}  // namespace zv
