#pragma once
#include <QString>

namespace zv {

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

}  // namespace zv
