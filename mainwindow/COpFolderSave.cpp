/*
 * Stores a picture folder's name and description and tests the name beforehand. Check only reads
 * and answers with a message id; Run writes without repeating the test, so the caller has to call
 * Check first. The folder number decides between changing a row and adding one, and Run keeps the
 * number it was given by the database.
 */
#include "COpFolderSave.h"

#include "CConnectionRegistry.h"
#include "CSqliteDatabase.h"
#include "StringIds.h"

namespace zv {

void COpFolderSave::ReadFolder(const QString& databasePath, qint32 nr, QString* name, QString* description) {
    name->clear();
    description->clear();
    if (nr < 0) return;
    CSqliteStatement query =
        CConnectionRegistry::ForPath(databasePath)
            ->Prepare(QStringLiteral("SELECT FO_Name, FO_Beschreibung FROM Tbl_Folder WHERE FO_Nr = ?"));
    query.BindInt(1, nr);
    if (!query.Step()) return;
    *name = query.ColumnText(0);
    *description = query.ColumnText(1);
}

int COpFolderSave::Check() const {
    if (m_name.isEmpty()) return Str::MsgFolderNameMissing;
    QString oldName;
    QString oldDescription;
    ReadFolder(m_databasePath, m_nr, &oldName, &oldDescription);
    // An exact comparison: changing "urlaub" to "Urlaub" goes on to the query, which then leaves
    // out the folder's own row. A new folder has an empty old name and so always reaches the
    // query.
    if (m_name == oldName) return kAccepted;
    // The name column compares without regard to letter case.
    CSqliteStatement query =
        CConnectionRegistry::ForPath(m_databasePath)
            ->Prepare(QStringLiteral("SELECT FO_Nr FROM Tbl_Folder WHERE FO_Name = ? AND FO_Nr <> ?"));
    query.BindText(1, m_name);
    query.BindInt(2, m_nr);
    return query.Step() ? Str::MsgFolderNameTaken : kAccepted;
}

qint32 COpFolderSave::Run() {
    const auto db = CConnectionRegistry::ForPath(m_databasePath);
    if (m_nr >= 0) {
        CSqliteStatement update = db->Prepare(
            QStringLiteral("UPDATE Tbl_Folder SET FO_Name = ?, FO_Beschreibung = ? WHERE FO_Nr = ?"));
        update.BindText(1, m_name);
        update.BindText(2, m_description);
        update.BindInt(3, m_nr);
        update.Execute();
        // No row matched means that the folder is gone; it is then added again below under a new
        // number.
        if (db->Changes() > 0) return m_nr;
    }
    CSqliteStatement insert =
        db->Prepare(QStringLiteral("INSERT INTO Tbl_Folder (FO_Name, FO_Beschreibung) VALUES (?, ?)"));
    insert.BindText(1, m_name);
    insert.BindText(2, m_description);
    insert.Execute();
    // Kept so that a second Run changes this row instead of adding another.
    m_nr = static_cast<qint32>(db->LastInsertRowId());
    return m_nr;
}

}  // namespace zv
