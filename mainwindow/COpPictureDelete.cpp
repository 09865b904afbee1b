/*
 * Removes a picture's links and record in one transaction, then its image file and thumbnail. The
 * answer to the delete question is kept in the object from one Run to the next, so each delete
 * command needs a fresh object.
 */
#include "COpPictureDelete.h"

#include <QFile>

#include "CSqliteDatabase.h"
#include "FolderHelpers.h"
#include "PictureFilePath.h"

namespace zv {

COpPictureDelete::COpPictureDelete(CSqliteDatabase& db) : m_db(db) {}

bool COpPictureDelete::Run(int pictureNr) {
    CSqliteStatement read =
        m_db.Prepare(QStringLiteral("SELECT BI_DigiMedium, BI_DigiFilePict FROM Tbl_Bild WHERE BI_Nr = ?"));
    read.BindInt(1, pictureNr);
    if (!read.Step()) return false;
    // Medium and file name are read now, because the record is gone by the time the file is dealt
    // with.
    const int medium = read.ColumnInt(0);
    const QString file = read.ColumnText(1);

    CSqliteTransaction transaction(m_db);
    CSqliteStatement folderLinks = m_db.Prepare(
        QStringLiteral("SELECT LBF_Nr FROM Tbl_LnkBildFolder WHERE LBF_NrBild = ? ORDER BY LBF_NrFolder"));
    folderLinks.BindInt(1, pictureNr);
    while (folderLinks.Step()) {
        if (m_folderLinkRemoved) m_folderLinkRemoved(folderLinks.ColumnInt(0));
    }
    // The record goes last, after the links that refer to it. ?1 stands twice in the
    // picture-picture statement, so the single bind below covers both columns.
    static const char* const kDeletes[] = {
        "DELETE FROM Tbl_LnkBildFolder WHERE LBF_NrBild = ?",
        "DELETE FROM Tbl_LnkBildStichwort WHERE LBS_BildNr = ?",
        "DELETE FROM Tbl_LnkBildStichwortTree WHERE LBST_NrBild = ?",
        "DELETE FROM Tbl_LnkUserBild WHERE LUB_NrBild = ?",
        "DELETE FROM Tbl_LnkBildBild WHERE LBB_NrBildChild = ?1 OR LBB_NrBildParent = ?1",
        "DELETE FROM Tbl_Bild WHERE BI_Nr = ?",
    };
    for (const char* sql : kDeletes) {
        CSqliteStatement remove = m_db.Prepare(QString::fromLatin1(sql));
        remove.BindInt(1, pictureNr);
        remove.Execute();
    }
    transaction.Commit();

    // Files are touched only after the commit, since a rollback could not bring them back.
    DeleteImageFile(medium, file);
    DeleteThumbnail(pictureNr);
    return true;
}

void COpPictureDelete::DeleteImageFile(int medium, const QString& file) {
    if (m_rule == kNeverDelete || file.isEmpty()) return;
    // Only a file on a known medium is deleted.
    CSqliteStatement select = m_db.Prepare(QStringLiteral("SELECT ME_Path FROM Tbl_Medium WHERE ME_Nr = ?"));
    select.BindInt(1, medium);
    if (!select.Step()) return;
    const QString path = PictureFilePath(select.ColumnText(0), file);
    if (!FileExists(path)) return;
    bool remove = m_rule == kAlwaysDelete || m_answer == 2;
    // Asks at the first file and again after a single "Ja" (1) or "Nein" (3). After 2 the line
    // above already decides; after 4 or 0 no further question comes and files stay. With no
    // callback set the answer counts as 0.
    if (!remove && m_rule == kAskFirst && (m_answer == -1 || m_answer == 1 || m_answer == 3)) {
        m_answer = m_askDeleteFile ? m_askDeleteFile(path) : 0;
        remove = m_answer == 1 || m_answer == 2;
    }
    if (!remove) return;
    // Must come before the removal: Windows does not delete a file that is still held open without
    // delete sharing.
    if (m_releaseImageFile) m_releaseImageFile();
    QFile::remove(path);
}

void COpPictureDelete::DeleteThumbnail(int pictureNr) const {
    if (m_thumbnailFolder.isEmpty()) return;
    // Thumbnails are named by record number, so picture 57 has "57.jpg". A missing one is no
    // error, as the result is ignored.
    QFile::remove(PictureFilePath(m_thumbnailFolder, QStringLiteral("%1.jpg").arg(pictureNr)));
}

}  // namespace zv
