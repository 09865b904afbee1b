/*
 * Counts records for the statistics and keeps a sortable list of keywords with their numbers of
 * links. The two free functions query the database on each call and hold no state.
 * CKeywordStatistics reads its rows once in Load; SortByColumn and Remove then work on these rows
 * in memory alone, so changes in the database show after the next Load.
 */
#include "CKeywordStatistics.h"

#include <algorithm>
#include <set>

#include "CConnectionRegistry.h"
#include "CSqliteDatabase.h"
#include "CSqliteStatement.h"
#include "CStringTable.h"
#include "CaseFolding.h"
#include "StringIds.h"

namespace zv {

QStringList StatisticsOverviewLines(const QString& databasePath) {
    const struct {
        int format;
        const char* table;
    } tables[] = {
        {Str::StatPictures, "Tbl_Bild"},
        {Str::StatKeywords, "Tbl_Stichwort"},
        {Str::StatKeywordLinks, "Tbl_LnkBildStichwort"},
        {Str::StatReports, "Tbl_Report"},
        {Str::StatObjects, "Tbl_Objekt"},
        {Str::StatFilters, "Tbl_Filter"},
        {Str::StatMedia, "Tbl_Medium"},
    };
    const auto db = CConnectionRegistry::ForPath(databasePath);
    QStringList lines;
    for (const auto& t : tables) {
        // A table name cannot be bound as a parameter, so it is put into the text; the names come
        // from the fixed list above.
        CSqliteStatement count =
            db->Prepare(QStringLiteral("SELECT COUNT(*) FROM %1").arg(QLatin1String(t.table)));
        count.Step();
        lines << LoadString(t.format).replace(QStringLiteral("%d"), QString::number(count.ColumnInt64(0)));
    }
    return lines;
}

qint64 CountPicturesWithKeywords(const QString& databasePath, const std::vector<int>& keywords) {
    // The set drops duplicates and sorts: {7, 3, 7} becomes {3, 7}. The statement then has one
    // added EXISTS, with 3 bound to the first parameter and 7 to the second.
    const std::set<int> distinct(keywords.begin(), keywords.end());
    const auto db = CConnectionRegistry::ForPath(databasePath);
    if (distinct.empty()) {
        CSqliteStatement all = db->Prepare(QStringLiteral("SELECT COUNT(*) FROM Tbl_Bild"));
        all.Step();
        return all.ColumnInt64(0);
    }
    // Counts the link rows of the lowest keyword number; the first EXISTS leaves out links whose
    // picture is not in Tbl_Bild.
    QString sql = QStringLiteral(
        "SELECT COUNT(*) FROM Tbl_LnkBildStichwort l WHERE l.LBS_StichwortNr = ? "
        "AND EXISTS (SELECT 1 FROM Tbl_Bild WHERE BI_Nr = l.LBS_BildNr)");
    for (size_t i = 1; i < distinct.size(); ++i)
        sql += QStringLiteral(
            " AND EXISTS (SELECT 1 FROM Tbl_LnkBildStichwort o WHERE o.LBS_BildNr = l.LBS_BildNr "
            "AND o.LBS_StichwortNr = ?)");
    CSqliteStatement count = db->Prepare(sql);
    int parameter = 1;
    for (int keyword : distinct) count.BindInt(parameter++, keyword);
    count.Step();
    return count.ColumnInt64(0);
}

void CKeywordStatistics::Load(const QString& databasePath) {
    m_rows.clear();
    // The count is a subquery, so a keyword without links stays in the list with 0.
    CSqliteStatement select =
        CConnectionRegistry::ForPath(databasePath)
            ->Prepare(QStringLiteral("SELECT s.ST_Nummer, s.ST_Name, (SELECT COUNT(*) FROM "
                                     "Tbl_LnkBildStichwort WHERE LBS_StichwortNr = "
                                     "s.ST_Nummer) FROM Tbl_Stichwort s ORDER BY s.rowid"));
    while (select.Step())
        m_rows.push_back({select.ColumnInt(0), select.ColumnText(1), select.ColumnInt64(2)});
    // Set directly and not through SortByColumn, which would reverse the order when the list is
    // already sorted by name.
    m_key = Key::Name;
    m_ascending = true;
    Sort();
}

void CKeywordStatistics::SortByColumn(int column) {
    if (column != 0 && column != 1) return;
    const Key key = column == 0 ? Key::Name : Key::Count;
    // After Load, column 0 gives names descending, column 1 then counts ascending, and column 1
    // again counts descending.
    m_ascending = m_key == key ? !m_ascending : true;
    m_key = key;
    Sort();
}

void CKeywordStatistics::Sort() {
    const auto byName = [](const Row& a, const Row& b) { return CompareCaseFolded(a.name, b.name) < 0; };
    std::stable_sort(m_rows.begin(), m_rows.end(), [&](const Row& a, const Row& b) {
        // Descending swaps the operands instead of negating the result, so equal rows still
        // compare as not less, as stable_sort requires. Equal counts are ordered by name, and that
        // order turns as well: Tal 2, Berg 5, See 5 becomes See, Berg, Tal.
        const Row& x = m_ascending ? a : b;
        const Row& y = m_ascending ? b : a;
        if (m_key == Key::Count && x.count != y.count) return x.count < y.count;
        return byName(x, y);
    });
}

void CKeywordStatistics::Remove(int number) {
    std::erase_if(m_rows, [number](const Row& row) { return row.number == number; });
}

}  // namespace zv
