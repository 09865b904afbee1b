#pragma once
#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>
#include <functional>

#include "CBildChangeValues.h"

namespace zv {

class CSqliteDatabase;
class CSqliteStatement;

// The apply loop of the bulk change: writes the same values into every listed picture, in one
// transaction, so that either every picture changes or none. Set up, then Run.
class COpBildChange {
  public:
    // done pictures of total; called after each list entry, skipped ones included (inside the
    // transaction: the callback must not touch the database).
    using ProgressCallback = std::function<void(int done, int total)>;

    explicit COpBildChange(CSqliteDatabase& db);

    void SetValues(const CBildChangeValues& values) { m_values = values; }
    // Record numbers (BI_Nr) in list order; a number whose picture no longer exists is skipped. They are
    // changed in record order, which a large table answers far faster; with a file operation in list
    // order, so that of two pictures whose files share a name the first listed one gets the copy.
    void SetPictureList(const QList<int>& pictureNrs) { m_pictureNrs = pictureNrs; }
    // Day number written into BI_DatumMod of every changed picture.
    void SetToday(int dayNumber) { m_today = dayNumber; }
    void SetProgressCallback(ProgressCallback callback) { m_progress = std::move(callback); }
    // Called again and again while the run brings the search index up to date and commits, both on a
    // thread of its own (for a whole archive each takes a second and more); the connection is that
    // thread's meanwhile: the callback must not touch the database.
    void SetCommitWait(std::function<void()> wait) { m_whileCommitting = std::move(wait); }

    // Returns 0. Changed tree-node links are followed by one derivation of the keyword links at the end.
    // Database errors raise the engine exception after everything was rolled back, and file
    // copies made so far are removed again. Sources of moved files are deleted only after the commit.
    int Run();

    int ChangedCount() const { return m_changed; }
    int SkippedCount() const { return m_skipped; }
    // Target paths of the files copied or moved by the last run.
    const QStringList& CopiedFiles() const { return m_copied; }
    // Stored files (after a prefix replacement) of the pictures skipped because the path leads out of
    // the medium's folder ("../x.jpg").
    const QStringList& FilesLeavingTheMedium() const { return m_leavingMedium; }

  private:
    struct CPictureRow {
        QString file;
        int medium = 0;
    };

    QString BuildUpdateSql() const;
    bool ReadPicture(CSqliteStatement& select, int pictureNr, CPictureRow* row) const;
    QString MediumPath(int mediumNr);
    // Copies the picture's file to the selected medium; true when the copy was made.
    bool CopyToMedium(const CPictureRow& row);
    void ChangeKeywords(int pictureNr, CSqliteStatement& retype, CSqliteStatement& insert,
                        CSqliteStatement& remove) const;
    // Adds or removes the picture's links to the chosen tree nodes; true when a link was written.
    bool ChangeTreeNodes(int pictureNr, CSqliteStatement& add, CSqliteStatement& remove) const;

    CSqliteDatabase& m_db;
    CBildChangeValues m_values;
    QList<int> m_pictureNrs;
    int m_today = 0;
    ProgressCallback m_progress;
    std::function<void()> m_whileCommitting;
    QHash<int, QString> m_mediumPaths;
    int m_changed = 0;
    int m_skipped = 0;
    QStringList m_copied;
    QStringList m_movedSources;
    QStringList m_leavingMedium;
};

}  // namespace zv
