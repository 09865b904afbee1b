/*
 * Removes a keyword or an alias by running a fixed list of statements with one number. Each Run
 * opens a transaction, hands the list to RunEach and commits at the end, so a failing statement
 * leaves nothing half deleted. Rows that refer to the record are handled before the record itself.
 */
#include "COpDeleteKeyword.h"

#include "CConnectionRegistry.h"
#include "CSqliteDatabase.h"

namespace zv {

namespace {

void RunEach(CSqliteDatabase& db, std::initializer_list<const char*> statements, qint32 nr) {
    // Each statement must have exactly one placeholder, as only parameter 1 is bound.
    for (const char* sql : statements) {
        CSqliteStatement statement = db.Prepare(QString::fromLatin1(sql));
        statement.BindInt(1, nr);
        statement.Execute();
    }
}

}  // namespace

COpDeleteKeyword::COpDeleteKeyword(const QString& databasePath, qint32 keyword)
    : m_databasePath(databasePath), m_keyword(keyword) {}

void COpDeleteKeyword::Run() {
    auto db = CConnectionRegistry::ForPath(m_databasePath);
    CSqliteTransaction transaction(*db);
    // -1 stands for no keyword, so the tree and content rows stay and merely lose their reference.
    RunEach(*db,
            {"DELETE FROM Tbl_LnkBildStichwort WHERE LBS_StichwortNr = ?",
             "DELETE FROM Tbl_LnkStichwortAlias WHERE LSA_NrStichwort = ?",
             "DELETE FROM Tbl_LnkUserStichwort WHERE LUK_NrStichwort = ?",
             "UPDATE Tbl_KeywordTree SET KT_NrStichwort = -1 WHERE KT_NrStichwort = ?",
             "UPDATE Tbl_Content SET CO_NrStichwort = -1 WHERE CO_NrStichwort = ?",
             "DELETE FROM Tbl_Stichwort WHERE ST_Nummer = ?"},
            m_keyword);
    transaction.Commit();
}

COpDeleteAlias::COpDeleteAlias(const QString& databasePath, qint32 alias)
    : m_databasePath(databasePath), m_alias(alias) {}

void COpDeleteAlias::Run() {
    auto db = CConnectionRegistry::ForPath(m_databasePath);
    CSqliteTransaction transaction(*db);
    RunEach(
        *db,
        {"DELETE FROM Tbl_LnkStichwortAlias WHERE LSA_NrAlias = ?", "DELETE FROM Tbl_Alias WHERE AL_Nr = ?"},
        m_alias);
    transaction.Commit();
}

}  // namespace zv
