#pragma once
#include <QString>
#include <QtGlobal>

namespace zv {

class CSqliteDatabase;

// The base query of the picture window: a SELECT over Tbl_Bild whose column list is the placeholder "%s"
// and that has no ORDER BY. The empty text stands for all pictures.
inline constexpr const char* kAllPicturesQuery = "SELECT %s FROM Tbl_Bild ";
// The new-pictures filter: the pictures of the latest import.
inline constexpr const char* kNewPicturesQuery =
    "SELECT %s FROM Tbl_Bild WHERE (((Tbl_Bild.BI_ImportNew)=TRUE)) ";

// The base query to run: the empty text becomes the all-pictures query, any other text stays as it is.
QString EffectiveBaseQuery(const QString& baseSql);

// The SQL text the list is filled from: the base query + "ORDER BY " + orderBy + ";", with the first "%s"
// replaced by the column list. No other character is interpreted, so a "%" inside a literal stays and a
// text without "%s" runs as it stands.
QString BuildListSql(const QString& baseSql, const QString& selectList, const QString& orderBy);

// Counts the rows of the base query with the column list selectList.
QString BuildCountSql(const QString& baseSql, const QString& selectList);
// A row when the base query lists the picture bound to its one parameter: asked without reading the list.
QString BuildHoldsSql(const QString& baseSql);

// orderBy with the record number last, in the direction of its last term, so that rows equal in every
// sort column keep one order and the reversed order is exactly the opposite. The empty text stays.
QString WithTieBreak(const QString& orderBy);

// How the list reads a base query.
enum class ListPlan {
    Statement,       // one ordered statement: the first rows at once, the rest in slices
    Filter,          // the found record numbers by one statement, then the order walked keeping them
    FilterInRanges,  // as Filter, the found ones read by ranges of record numbers
};

// The plan for baseSql in the order orderBy on the archive db. The whole table, the new pictures and any
// query on a table whose record numbers span at most shortRows run as one statement; a search is read by
// its filter when the engine would test every row of the table for it (a text inside the texts, say: in
// the sort order it would look up every row in turn), by ranges then, or when it would sort every found
// row before the first.
ListPlan ChooseListPlan(CSqliteDatabase& db, const QString& baseSql, const QString& orderBy,
                        qint64 shortRows);

// The base query giving only the record numbers, as the filter of a filtered list reads it.
QString BuildFilterSql(const QString& baseSql);

}  // namespace zv
