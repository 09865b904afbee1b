/*
 * Stores named lists of search criteria in two tables tied together by the profile number. Save,
 * Load, Delete and Exists resolve the name through NumberOf, so they agree on which profile a name
 * means. Save and Delete touch both tables or several rows and therefore wrap their steps in a
 * transaction that has to be committed at the end. Load returns the criteria in the order in which
 * Save numbered them.
 */
#include "CSearchProfiles.h"

#include "CConnectionRegistry.h"
#include "CSqliteDatabase.h"
#include "CSqliteStatement.h"

namespace zv {

CSearchProfiles::CSearchProfiles(const QString& databasePath) : m_databasePath(databasePath) {}

QStringList CSearchProfiles::Names() const {
    CSqliteStatement select = CConnectionRegistry::ForPath(m_databasePath)
                                  ->Prepare(QStringLiteral("SELECT FI_Name FROM Tbl_Filter ORDER BY rowid"));
    QStringList names;
    while (select.Step()) names << select.ColumnText(0);
    return names;
}

std::optional<int> CSearchProfiles::NumberOf(const QString& name) const {
    // Names compare without regard to case, as the name index does.
    CSqliteStatement find =
        CConnectionRegistry::ForPath(m_databasePath)
            ->Prepare(QStringLiteral(
                "SELECT FI_Nummer FROM Tbl_Filter WHERE FI_Name = ? ORDER BY FI_Name, rowid LIMIT 1"));
    find.BindText(1, name);
    if (!find.Step()) return std::nullopt;
    return find.ColumnInt(0);
}

bool CSearchProfiles::Exists(const QString& name) const {
    return NumberOf(name).has_value();
}

int CSearchProfiles::Save(const QString& name, const std::vector<CSearchCriterion>& criteria) {
    const auto db = CConnectionRegistry::ForPath(m_databasePath);
    CSqliteTransaction transaction(*db);
    int number = 0;
    if (const std::optional<int> existing = NumberOf(name)) {
        number = *existing;
        CSqliteStatement clear =
            db->Prepare(QStringLiteral("DELETE FROM Tbl_FilterDetail WHERE FD_NrFilter = ?"));
        clear.BindInt(1, number);
        clear.Execute();
    } else {
        // An empty table gives 1; numbers 1, 2 and 5 give 6, so gaps are not filled. The number of
        // a deleted profile is used again if it was the highest.
        CSqliteStatement highest =
            db->Prepare(QStringLiteral("SELECT COALESCE(MAX(FI_Nummer), 0) + 1 FROM Tbl_Filter"));
        highest.Step();
        number = highest.ColumnInt(0);
        // Ends the reading of Tbl_Filter before the insert writes to it.
        highest.Reset();
        CSqliteStatement add =
            db->Prepare(QStringLiteral("INSERT INTO Tbl_Filter (FI_Nummer, FI_Name) VALUES (?, ?)"));
        add.BindInt(1, number);
        add.BindText(2, name);
        add.Execute();
    }
    CSqliteStatement insert = db->Prepare(QStringLiteral(
        "INSERT INTO Tbl_FilterDetail (FD_NrFilter, FD_NrKriterium, FD_Typ, FD_NrObjekt, FD_Text, "
        "FD_Relation, FD_Operation) VALUES (?, ?, ?, ?, ?, ?, ?)"));
    for (size_t i = 0; i < criteria.size(); ++i) {
        const CSearchCriterion& c = criteria[i];
        // SQLite accepts new bindings only after a reset; all seven values are bound anew on each
        // pass.
        insert.Reset();
        insert.BindInt(1, number);
        // The position has to be stored because each relation refers to the next criterion;
        // another order would change the meaning of the search.
        insert.BindInt(2, static_cast<qint64>(i));
        insert.BindInt(3, c.type);
        insert.BindInt(4, c.number);
        insert.BindText(5, c.text);
        insert.BindInt(6, c.relation);
        insert.BindInt(7, c.operation);
        insert.Execute();
    }
    transaction.Commit();
    return number;
}

// A profile without criteria gives an empty list, which differs from no value for an unknown name.
std::optional<std::vector<CSearchCriterion>> CSearchProfiles::Load(const QString& name) const {
    const std::optional<int> number = NumberOf(name);
    if (!number) return std::nullopt;
    CSqliteStatement select =
        CConnectionRegistry::ForPath(m_databasePath)
            ->Prepare(QStringLiteral("SELECT FD_Typ, FD_Operation, FD_NrObjekt, FD_Text, FD_Relation "
                                     "FROM Tbl_FilterDetail WHERE FD_NrFilter = ? ORDER BY FD_NrKriterium"));
    select.BindInt(1, *number);
    std::vector<CSearchCriterion> criteria;
    // The columns are selected in the order of the struct's members, as the values are assigned by
    // position. The insert in Save uses another order.
    while (select.Step())
        criteria.push_back({select.ColumnInt(0), select.ColumnInt(1), select.ColumnInt(2),
                            select.ColumnText(3), select.ColumnInt(4)});
    return criteria;
}

bool CSearchProfiles::Delete(const QString& name) {
    // The number is read before anything is deleted, since both deletions below go by number and
    // not by name.
    const std::optional<int> number = NumberOf(name);
    if (!number) return false;
    const auto db = CConnectionRegistry::ForPath(m_databasePath);
    CSqliteTransaction transaction(*db);
    for (const char* sql : {"DELETE FROM Tbl_FilterDetail WHERE FD_NrFilter = ?",
                            "DELETE FROM Tbl_Filter WHERE FI_Nummer = ?"}) {
        CSqliteStatement remove = db->Prepare(QString::fromLatin1(sql));
        remove.BindInt(1, *number);
        remove.Execute();
    }
    transaction.Commit();
    return true;
}

}  // namespace zv
