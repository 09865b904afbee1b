/*
 * Runs the deletes for one user number in a single transaction, links first and the user row last.
 * Each pass overwrites found, so the result tells only whether the last delete, the one on
 * Tbl_User, removed a row.
 */
#include "COpUserDelete.h"

#include "CSqliteDatabase.h"
#include "CSqliteStatement.h"

namespace zv {

COpUserDelete::COpUserDelete(CSqliteDatabase& db) : m_db(db) {}

bool COpUserDelete::Run(qint32 nr) {
    static const char* const kDeletes[] = {
        "DELETE FROM Tbl_LnkUserStichwort WHERE LUK_NrUser = ?",
        "DELETE FROM Tbl_LnkUserBild WHERE LUB_NrUser = ?",
        "DELETE FROM Tbl_User WHERE US_Nr = ?",
    };
    CSqliteTransaction transaction(m_db);
    bool found = false;
    for (const char* sql : kDeletes) {
        CSqliteStatement remove = m_db.Prepare(QString::fromLatin1(sql));
        remove.BindInt(1, nr);
        remove.Execute();
        found = m_db.Changes() > 0;
    }
    transaction.Commit();
    return found;
}

}  // namespace zv
