/*
 * Saves one picture: Create and Update each stand a record on its row inside a transaction, set
 * the number or dates, and leave the fields, the row and the links to Write. An exception before
 * the commit leaves neither row nor links behind, and the thumbnail writer is not reached. The
 * writer runs after the transaction's block has closed, so it finds the committed picture.
 */
#include "COpPictureSave.h"

#include "CDataKeywordTree.h"
#include "CRecBild.h"
#include "CSqliteDatabase.h"
#include "CSqliteStatement.h"
#include "T_ODate.h"

namespace zv {

namespace {

qint32 Today() {
    T_ODate today;
    today.SetToday();
    return today.GetDayNumber();
}

// Makes the picture's own keyword links (type 0) those of keywords; its derived links go with them and
// come back from its tree entries.
void SetKeywords(CSqliteDatabase& db, qint32 picture, const std::vector<qint32>& keywords) {
    CSqliteStatement remove =
        db.Prepare(QStringLiteral("DELETE FROM Tbl_LnkBildStichwort WHERE LBS_BildNr = ?"));
    remove.BindInt(1, picture);
    remove.Execute();
    CSqliteStatement insert = db.Prepare(
        QStringLiteral("INSERT OR IGNORE INTO Tbl_LnkBildStichwort (LBS_BildNr, LBS_StichwortNr, LBS_Typ) "
                       "VALUES (?, ?, 0)"));
    for (qint32 keyword : keywords) {
        insert.Reset();
        insert.BindInt(1, picture);
        insert.BindInt(2, keyword);
        insert.Execute();
    }
}

}  // namespace

COpPictureSave::COpPictureSave(const QString& databasePath) : m_databasePath(databasePath) {}

qint32 COpPictureSave::Create(const CPicture& picture) {
    CRecBild record(m_databasePath);
    record.Open();
    qint32 nr = 0;
    {
        CSqliteTransaction transaction(record.Database());
        nr = record.GetNewNr();
        record.AddNew();
        // Defaults go in first, so that the number, dates and import mark set below win over them.
        if (m_defaults) record.TakeDefaults(*m_defaults);
        record.BI_Nr = nr;
        record.BI_DatumCr = Today();
        record.BI_DatumMod = 0;
        record.BI_ImportNew = true;
        Write(record, nr, picture);
        transaction.Commit();
    }
    if (m_thumbnailWriter) m_thumbnailWriter(nr);
    return nr;
}

bool COpPictureSave::Update(qint32 nr, const CPicture& picture) {
    CRecBild record(m_databasePath);
    record.Open();
    {
        CSqliteTransaction transaction(record.Database());
        // Leaves before Edit and without a commit, so a missing picture changes nothing and gets
        // no thumbnail.
        if (!record.SeekNr(nr)) return false;
        record.Edit();
        record.BI_DatumMod = Today();
        Write(record, nr, picture);
        transaction.Commit();
    }
    if (m_thumbnailWriter) m_thumbnailWriter(nr);
    return true;
}

void COpPictureSave::Write(CRecBild& record, qint32 nr, const CPicture& picture) {
    if (picture.fields) picture.fields(record);
    record.Update();
    CSqliteDatabase& db = record.Database();
    // Keywords come before tree entries: SetKeywords deletes every link of the picture, so if it
    // ran second it would also remove the links just derived from the entries.
    if (picture.keywords) SetKeywords(db, nr, *picture.keywords);
    if (picture.treeNodes) CDataKeywordTree::SetPictureNodes(db, nr, *picture.treeNodes);
}

}  // namespace zv
