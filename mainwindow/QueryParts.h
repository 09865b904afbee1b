#pragma once
#include <QString>
#include <optional>

namespace zv {

// A query of pictures taken apart at its own clauses: "SELECT [DISTINCT] columns FROM tables [WHERE
// condition]", nothing after the condition. A reading that needs less of the query (a range of record
// numbers, one picture) adds its own condition beside the query's instead of wrapping the whole text, so
// that the engine narrows the query's own reading rather than reading all of it first.
struct QueryParts {
    bool distinct = false;
    QString columns;    // the column list as the query wrote it
    QString tables;     // the FROM part: a table, joins
    QString condition;  // the WHERE part; empty when the query has none

    // The query with extra as a further condition on the rows, Tbl_Bild's being named so.
    QString Where(const QString& extra) const;
};

// The parts of sql: none for a text that is not one plain SELECT of that form (a compound, a grouping, an
// order, a limit, a parameter of its own, a second statement), which a reader then runs as it stands. The
// clauses are found outside brackets, quoted texts, quoted names and comments.
std::optional<QueryParts> SplitQuery(const QString& sql);

}  // namespace zv
