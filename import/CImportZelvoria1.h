#pragma once
#include <QString>
#include <functional>

namespace zv {

class CFileXTable;
class CSqliteDatabase;

// Replaces the pictures, keywords or picture-keyword links of the archive by those of a table file of the
// program's first version (CFileXDia, CFileXStich, CFileXLnk). No command offers it. Each operation reads
// its file whole first: a file that cannot be read changes nothing. The delete and the import run in one
// transaction; deleted pictures take their links and thumbnails with them (image files stay), deleted
// keywords their links, since the new rows reuse the numbers. Records that cannot be used are skipped.
class CImportZelvoria1 {
  public:
    enum Result { kImported = 0, kCannotOpen = 1, kTooLarge = 2, kCancelled = 3 };
    // The part bar: told its range and position; answers false when the user cancelled (the operation
    // then rolls back whole). It may pump messages, but not touch the database.
    using Progress = std::function<bool(int range, int position)>;

    explicit CImportZelvoria1(const QString& databasePath) : m_databasePath(databasePath) {}

    void SetThumbnailFolder(const QString& folder) { m_thumbnailFolder = folder; }
    void SetProgress(Progress progress) { m_progress = std::move(progress); }

    Result ImportPictures(const QString& path);
    Result ImportKeywords(const QString& path);
    // Needs the pictures imported first: a link is made only to a picture of its number.
    Result ImportLinks(const QString& path);
    // Rows the last operation added.
    int GetAddedCount() const { return m_added; }

  private:
    // What the three operations share: the file read whole, one transaction, the part bar (range, start,
    // a step every `every` records). clear empties the table; record takes the current record and tells
    // whether it added a row.
    struct CPass {
        int range;
        int start;
        int every;
        std::function<void(CSqliteDatabase&)> clear;
        std::function<void()> openTables;
        std::function<bool()> record;
    };
    Result Run(CFileXTable& file, const QString& path, const CPass& pass);
    bool Report(int range, int position) const { return !m_progress || m_progress(range, position); }

    QString m_databasePath;
    QString m_thumbnailFolder;
    Progress m_progress;
    int m_added = 0;
};

}  // namespace zv
