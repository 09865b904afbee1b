/*
 * Builds the SQL texts of the picture list from a base query and decides how the list should be
 * read. A base query carries "%s" where its select list belongs, so the same condition serves for
 * listing, counting, filtering and asking after one picture. The plan is chosen from the base
 * query's text, the span of picture numbers and the engine's own query plans.
 */
#include "PictureListQuery.h"

#include <QRegularExpression>

#include "CDbException.h"
#include "CSqliteDatabase.h"
#include "CSqliteStatement.h"
#include "QueryParts.h"

namespace zv {

QString EffectiveBaseQuery(const QString& baseSql) {
    return baseSql.isEmpty() ? QString::fromLatin1(kAllPicturesQuery) : baseSql;
}

namespace {

QString WithSelectList(const QString& baseSql, const QString& selectList) {
    QString sql = baseSql;
    // Only the first "%s" is filled; a query without one is returned unchanged.
    const qsizetype placeholder = sql.indexOf(QStringLiteral("%s"));
    if (placeholder >= 0) sql.replace(placeholder, 2, selectList);
    return sql;
}

}  // namespace

// The base query must end so that ORDER BY can follow directly, for instance in a blank, and
// orderBy must not be empty.
QString BuildListSql(const QString& baseSql, const QString& selectList, const QString& orderBy) {
    return WithSelectList(baseSql, selectList) + QStringLiteral("ORDER BY ") + orderBy + QStringLiteral(";");
}

// Counting around the whole query keeps its joins and conditions as they are.
QString BuildCountSql(const QString& baseSql, const QString& selectList) {
    return QStringLiteral("SELECT COUNT(*) FROM (") + WithSelectList(baseSql, selectList) +
           QStringLiteral(");");
}

// The statement has one parameter added, the picture number, and gives a row only if the list
// holds that picture.
QString BuildHoldsSql(const QString& baseSql) {
    const QString numbers = WithSelectList(baseSql, QStringLiteral("Tbl_Bild.BI_Nr "));
    // The picture joins the query's own condition: the engine looks at its row alone.
    if (const std::optional<QueryParts> parts = SplitQuery(numbers))
        return parts->Where(QStringLiteral("Tbl_Bild.BI_Nr = ?")) + QStringLiteral(" LIMIT 1;");
    // A query that cannot be split is wrapped whole, so the number is tested on its result.
    return QStringLiteral("SELECT 1 FROM (") + numbers + QStringLiteral(") WHERE BI_Nr = ? LIMIT 1;");
}

// Gives rows with equal sort values a fixed order, running the same way as the last sort column:
// "X DESC" becomes "X DESC, Tbl_Bild.BI_Nr DESC".
QString WithTieBreak(const QString& orderBy) {
    if (orderBy.trimmed().isEmpty()) return orderBy;
    return orderBy + (orderBy.endsWith(QLatin1String(" DESC"), Qt::CaseInsensitive)
                          ? QStringLiteral(", Tbl_Bild.BI_Nr DESC")
                          : QStringLiteral(", Tbl_Bild.BI_Nr"));
}

QString BuildFilterSql(const QString& baseSql) {
    return WithSelectList(baseSql, QStringLiteral("Tbl_Bild.BI_Nr"));
}

ListPlan ChooseListPlan(CSqliteDatabase& db, const QString& baseSql, const QString& orderBy,
                        qint64 shortRows) {
    const QString base = EffectiveBaseQuery(baseSql);
    // Compared by exact text: these two built-in queries skip the examination below.
    if (base == QLatin1String(kAllPicturesQuery) || base == QLatin1String(kNewPicturesQuery))
        return ListPlan::Statement;
    const qint64 span =
        db.QueryValue(QStringLiteral("SELECT (SELECT max(BI_Nr) FROM Tbl_Bild) - (SELECT min(BI_Nr) FROM "
                                     "Tbl_Bild) + 1"))
            .toLongLong();
    // The span counts gaps as well, so it is never below the number of pictures: numbers 5 to 104
    // give 100. A short table is not worth planning for.
    if (span <= shortRows) return ListPlan::Statement;
    // The engine's own plans say whether it reads every row of the table (no index narrows the search)
    // and whether it sorts all found rows before giving the first.
    static const QRegularExpression wholeTable(QStringLiteral("^SCAN (TABLE )?Tbl_Bild$"));
    // Column 3 of the plan rows holds the engine's description. The pattern for the whole table is
    // anchored at its end, so a scan that goes through an index does not match.
    static const QRegularExpression sorts(QStringLiteral("^USE TEMP B-TREE FOR .*ORDER BY"));
    try {
        // Asked without the sort order first: reading the whole table decides for ranges even if
        // the result would also have to be sorted.
        CSqliteStatement unordered = db.Prepare(QStringLiteral("EXPLAIN QUERY PLAN ") + BuildFilterSql(base));
        while (unordered.Step()) {
            if (wholeTable.match(unordered.ColumnText(3)).hasMatch()) return ListPlan::FilterInRanges;
        }
        CSqliteStatement ordered = db.Prepare(QStringLiteral("EXPLAIN QUERY PLAN ") +
                                              BuildListSql(base, QStringLiteral("Tbl_Bild.BI_Nr "), orderBy));
        while (ordered.Step()) {
            if (sorts.match(ordered.ColumnText(3)).hasMatch()) return ListPlan::Filter;
        }
    } catch (const CDbException&) {
        // A query not of this shape runs as it stands; its own errors are told when it runs.
    }
    return ListPlan::Statement;
}

}  // namespace zv
