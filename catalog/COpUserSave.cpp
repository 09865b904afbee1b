/*
 * Loads, checks and stores one web user with its keyword links. m_nr steers Run: below zero it
 * inserts a row and takes over the number the table gave, otherwise it updates that row. Check
 * only reads and reports; Run does not call it, so the caller has to do so first. m_loadedAccount
 * holds the account as last read or stored and lets Check recognise the user's own name.
 */
#include "COpUserSave.h"

#include "CSqliteDatabase.h"
#include "CSqliteStatement.h"
#include "SqlText.h"
#include "StringIds.h"

namespace zv {

COpUserSave::COpUserSave(CSqliteDatabase& db) : m_db(db) {}

int COpUserSave::MissingKeywordText() {
    return Str::MsgUserKeywordMissing;
}

bool COpUserSave::Read(qint32 nr) {
    CSqliteStatement read =
        m_db.Prepare(QStringLiteral("SELECT US_Account, US_Password, US_Desrciption, US_Locked, US_NrContent "
                                    "FROM Tbl_User WHERE US_Nr = ?"));
    read.BindInt(1, nr);
    if (!read.Step()) return false;
    m_nr = nr;
    m_account = m_loadedAccount = read.ColumnText(0);
    m_password = read.ColumnText(1);
    m_description = read.ColumnText(2);
    m_locked = read.ColumnInt(3) != 0;
    m_content = read.ColumnInt(4);
    read.Reset();
    m_keywords.clear();
    CSqliteStatement links = m_db.Prepare(QStringLiteral(
        "SELECT LUK_NrStichwort FROM Tbl_LnkUserStichwort WHERE LUK_NrUser = ? ORDER BY LUK_Nr"));
    links.BindInt(1, nr);
    while (links.Step()) m_keywords.push_back(links.ColumnInt(0));
    return true;
}

std::vector<int> COpUserSave::Check() const {
    std::vector<int> refusals;
    const QString account = m_account.trimmed();
    if (account.isEmpty()) {
        refusals.push_back(Str::MsgAccountMissing);
    } else if (account != m_loadedAccount) {
        // Reached only for a new or changed account; otherwise a loaded user would find its own
        // row and be refused.
        CSqliteStatement same =
            m_db.Prepare(QStringLiteral("SELECT 1 FROM Tbl_User WHERE US_Account = ? COLLATE BINARY"));
        same.BindText(1, account);
        if (same.Step()) refusals.push_back(Str::MsgAccountTaken);
    }
    // The password is judged only once the account has passed. It is measured trimmed, as Run
    // stores it: five spaces have length 0 and are refused.
    if (refusals.empty() && m_password.trimmed().size() < kMinPasswordLength)
        refusals.push_back(Str::MsgPasswordTooShort);
    if (m_keywords.empty()) refusals.push_back(Str::MsgUserKeywordMissing);
    return refusals;
}

qint32 COpUserSave::Run() {
    m_account = m_account.trimmed();
    m_password = m_password.trimmed();
    CSqliteTransaction transaction(m_db);
    const bool isNew = m_nr < 0;
    // A new user's number is the one the table assigns.
    CSqliteStatement write = m_db.Prepare(SqlRowWrite(
        isNew, QStringLiteral("Tbl_User"),
        {QStringLiteral("US_Account"), QStringLiteral("US_Password"), QStringLiteral("US_Desrciption"),
         QStringLiteral("US_Locked"), QStringLiteral("US_NrContent")},
        QStringLiteral("US_Nr"), false));
    write.BindText(1, m_account);
    write.BindText(2, m_password);
    write.BindText(3, m_description);
    write.BindInt(4, m_locked ? 1 : 0);
    write.BindInt(5, m_content);
    // The sixth parameter is the row's number, which only the update has.
    if (!isNew) write.BindInt(6, m_nr);
    write.Execute();
    if (isNew) m_nr = static_cast<qint32>(m_db.LastInsertRowId());

    // Clearing before inserting also drops links to keywords that are no longer in m_keywords.
    CSqliteStatement clear =
        m_db.Prepare(QStringLiteral("DELETE FROM Tbl_LnkUserStichwort WHERE LUK_NrUser = ?"));
    clear.BindInt(1, m_nr);
    clear.Execute();
    CSqliteStatement link = m_db.Prepare(
        QStringLiteral("INSERT INTO Tbl_LnkUserStichwort (LUK_NrUser, LUK_NrStichwort) VALUES (?, ?)"));
    for (qint32 keyword : m_keywords) {
        if (keyword < 0) continue;
        link.Reset();
        link.BindInt(1, m_nr);
        link.BindInt(2, keyword);
        link.Execute();
    }
    transaction.Commit();
    // Set after the commit, so a failed write does not count the new account as the user's own.
    m_loadedAccount = m_account;
    return m_nr;
}

}  // namespace zv
