/*
 * Deletes in two phases: first the rows of the listed pictures in a transaction, then the
 * callbacks and files. A vector of CDeletedPicture carries medium, file name and link numbers from
 * one phase to the other, since the rows that held them are gone by then. Run does both on the
 * calling thread. RunAside can give the first phase to a worker with its own connection, while
 * link reports and file questions stay with the caller. The last answer is kept in the object, so
 * one object serves one delete command.
 */
#include "COpPictureDelete.h"

#include <QFile>
#include <atomic>
#include <chrono>
#include <future>
#include <utility>

#include "COpCheckMessageQueue.h"
#include "CSearchIndexDeferral.h"
#include "CSqliteDatabase.h"
#include "FolderHelpers.h"
#include "PictureFilePath.h"

namespace zv {

COpPictureDelete::COpPictureDelete(CSqliteDatabase& db) : m_db(db) {}

int COpPictureDelete::Run(const std::vector<qint32>& pictureNrs) {
    const std::vector<CDeletedPicture> deleted = DeleteRecords(pictureNrs);
    RemoveFiles(deleted);
    return static_cast<int>(deleted.size());
}

int COpPictureDelete::RunAside(const std::vector<qint32>& pictureNrs,
                               const std::function<void(int)>& waiting) {
    // A second object does the records, so the worker never touches this one's m_progress or
    // m_answer. DeleteRecords uses no setting but the connection and the progress callback.
    const auto recordsOn = [&pictureNrs](CSqliteDatabase& db, std::function<void(int)> progress) {
        COpPictureDelete records(db);
        records.SetProgress(std::move(progress));
        return records.DeleteRecords(pictureNrs);
    };
    std::vector<CDeletedPicture> deleted;
    if (m_db.InTransaction()) {
        // The caller's transaction holds the write lock: another connection would wait for it in vain.
        deleted = recordsOn(m_db, waiting);
    } else {
        // Written by the worker and read by the loop below without a lock; counts may be skipped,
        // as only the latest is shown.
        std::atomic<int> handled{0};
        const QString path = m_db.Path();
        // Destroyed first when waiting raises: the thread ends before what it uses goes.
        std::future<std::vector<CDeletedPicture>> records = std::async(std::launch::async, [&] {
            CSqliteDatabase db(path);
            db.LeaveLogTo(m_db);
            return recordsOn(db, [&handled](int count) { handled = count; });
        });
        const CWriteRunScope pumping;
        while (records.wait_for(std::chrono::milliseconds(10)) != std::future_status::ready) {
            if (waiting) waiting(handled);
        }
        // Raises here whatever the worker raised, so a failed delete does not reach RemoveFiles.
        deleted = records.get();
    }
    RemoveFiles(deleted);
    return static_cast<int>(deleted.size());
}

void COpPictureDelete::RemoveFiles(const std::vector<CDeletedPicture>& deleted) {
    // Told only now: a refused delete rolls back, and the folder window must keep rows that still exist.
    if (m_folderLinkRemoved) {
        for (const CDeletedPicture& picture : deleted) {
            for (const int link : picture.folderLinks) m_folderLinkRemoved(link);
        }
    }
    for (const CDeletedPicture& picture : deleted) {
        DeleteImageFile(picture.medium, picture.file);
        DeleteThumbnail(picture.nr);
    }
}

std::vector<COpPictureDelete::CDeletedPicture> COpPictureDelete::DeleteRecords(
    const std::vector<qint32>& pictureNrs) {
    // A picture can be the child in one row of Tbl_LnkBildBild and the parent in another, hence
    // two statements for that table. The picture's own row goes last, after its links.
    static const char* const kDeletes[] = {
        "DELETE FROM Tbl_LnkBildFolder WHERE LBF_NrBild = ?",
        "DELETE FROM Tbl_LnkBildStichwort WHERE LBS_BildNr = ?",
        "DELETE FROM Tbl_LnkBildStichwortTree WHERE LBST_NrBild = ?",
        "DELETE FROM Tbl_LnkUserBild WHERE LUB_NrBild = ?",
        "DELETE FROM Tbl_LnkBildBild WHERE LBB_NrBildChild = ?",
        "DELETE FROM Tbl_LnkBildBild WHERE LBB_NrBildParent = ?",
        "DELETE FROM Tbl_Bild WHERE BI_Nr = ?",
    };
    std::vector<CDeletedPicture> deleted;
    CSqliteTransaction transaction(m_db);
    const CWriteRunScope pumping;  // the progress may pump while the transaction is open
    // Made before the statements: it changes the schema, which would make them prepare again.
    CSearchIndexDeferral searchIndex(m_db);
    CSqliteStatement read =
        m_db.Prepare(QStringLiteral("SELECT BI_DigiMedium, BI_DigiFilePict FROM Tbl_Bild WHERE BI_Nr = ?"));
    CSqliteStatement folderLinks = m_db.Prepare(
        QStringLiteral("SELECT LBF_Nr FROM Tbl_LnkBildFolder WHERE LBF_NrBild = ? ORDER BY LBF_NrFolder"));
    std::vector<CSqliteStatement> deletes;
    for (const char* sql : kDeletes) deletes.push_back(m_db.Prepare(QString::fromLatin1(sql)));
    int handled = 0;
    for (qint32 nr : pictureNrs) {
        read.Reset();
        read.BindInt(1, nr);
        // A number without a row, or one listed a second time, finds nothing here and is not
        // recorded, but still counts as handled. With {5, 5, 9} and only 5 stored, one picture is
        // returned and the progress hears 1, 2, 3.
        if (read.Step()) {
            deleted.push_back({nr, read.ColumnInt(0), read.ColumnText(1), {}});
            read.Reset();
            folderLinks.Reset();
            folderLinks.BindInt(1, nr);
            while (folderLinks.Step()) deleted.back().folderLinks.push_back(folderLinks.ColumnInt(0));
            // Both reads are finished before the deletes, so no open SELECT stands on the tables
            // being changed.
            folderLinks.Reset();
            for (CSqliteStatement& remove : deletes) {
                remove.Reset();
                remove.BindInt(1, nr);
                remove.Execute();
            }
            searchIndex.Note(nr);
        }
        if (m_progress) m_progress(++handled);
    }
    // Must come before Commit, so that the index and the rows change in the same transaction.
    searchIndex.Finish([this, handled] {
        if (m_progress) m_progress(handled);
    });
    transaction.Commit();
    return deleted;
}

void COpPictureDelete::DeleteImageFile(int medium, const QString& file) {
    if (m_rule == kNeverDelete || file.isEmpty()) return;
    // Only a file inside a known medium's folder is deleted: a stored "../" never reaches beyond it.
    if (!StaysInsideMediumFolder(file)) return;
    CSqliteStatement select = m_db.Prepare(QStringLiteral("SELECT ME_Path FROM Tbl_Medium WHERE ME_Nr = ?"));
    select.BindInt(1, medium);
    if (!select.Step()) return;
    const QString path = PictureFilePath(select.ColumnText(0), file);
    if (!FileExists(path)) return;
    bool remove = m_rule == kAlwaysDelete || m_answer == 2;
    // The question comes up while m_answer is -1 (not asked yet), 1 or 3. After 2 each further
    // file goes unasked; after 4 or 0 none goes, so closing the question counts for the rest of
    // the command. Answers 1, 3, 2 remove the first file, keep the second and remove the third and
    // those after it. Without a callback the answer is 0.
    if (!remove && m_rule == kAskFirst && (m_answer == -1 || m_answer == 1 || m_answer == 3)) {
        m_answer = m_askDeleteFile ? m_askDeleteFile(path) : 0;
        remove = m_answer == 1 || m_answer == 2;
    }
    if (!remove) return;
    // Comes after the decision, so that a file that stays is not let go of, and before the
    // removal, which Windows can refuse while the file is open.
    if (m_releaseImageFile) m_releaseImageFile();
    QFile::remove(path);
}

// Goes by the picture number alone, whatever the image file rule; an empty folder setting turns it
// off.
void COpPictureDelete::DeleteThumbnail(int pictureNr) const {
    if (m_thumbnailFolder.isEmpty()) return;
    QFile::remove(ThumbnailFilePath(m_thumbnailFolder, pictureNr));
}

}  // namespace zv
