/*
 * Takes a SELECT apart without a full SQL parser. A scanner first collects the words outside
 * brackets, quotes and comments together with their positions; SplitQuery then looks for the
 * clause keywords among them and cuts the parts out of the original text by those positions, so
 * their spelling is kept. Whatever the scanner or the keyword check does not accept gives nullopt
 * rather than a guess. Where puts the parts together again with a further condition.
 */
#include "QueryParts.h"

#include <QStringList>
#include <utility>
#include <vector>

namespace zv {

namespace {

// "$" counts only inside a word: the scanner tests for a parameter before it tests for a word, so
// a leading "$" makes it give up.
bool IsWordChar(QChar c) {
    return c.isLetterOrNumber() || c == QLatin1Char('_') || c == QLatin1Char('$');
}

// A word of the query's own level (outside brackets, quotes and comments) and where it starts.
struct TopWord {
    // Upper case serves only for comparing keywords; at and end (one past the last character)
    // index the untouched text.
    QString upper;
    qsizetype at;
    qsizetype end;
};

struct TopLevel {
    std::vector<TopWord> words;
    qsizetype end;  // where the statement ends: its closing ";" or the text's end
};

// The words of sql's own level; none when a quote, a bracket or a comment is left open, a bracket is
// closed that was not opened, a parameter appears or a second statement follows.
std::optional<TopLevel> TopLevelWords(const QString& sql) {
    std::vector<TopWord> words;
    int depth = 0;
    const qsizetype size = sql.size();
    qsizetype at = 0;
    // Skips a quoted part whose end character is end, a doubled one standing for itself.
    const auto skipQuoted = [&](QChar end) {
        for (++at; at < size; ++at) {
            if (sql[at] != end) continue;
            // In 'it''s' the doubled quote is stepped over and the text goes on. "]" has no such
            // doubling, so the first one closes a bracketed name.
            if (at + 1 < size && sql[at + 1] == end && end != QLatin1Char(']')) {
                ++at;
                continue;
            }
            return true;
        }
        return false;
    };
    while (at < size) {
        const QChar c = sql[at];
        const QChar next = at + 1 < size ? sql[at + 1] : QChar();
        if (c == QLatin1Char('\'') || c == QLatin1Char('"') || c == QLatin1Char('`')) {
            if (!skipQuoted(c)) return std::nullopt;
        } else if (c == QLatin1Char('[')) {
            if (!skipQuoted(QLatin1Char(']'))) return std::nullopt;
        } else if (c == QLatin1Char('-') && next == QLatin1Char('-')) {
            while (at < size && sql[at] != QLatin1Char('\n')) ++at;
        } else if (c == QLatin1Char('/') && next == QLatin1Char('*')) {
            const qsizetype close = sql.indexOf(QStringLiteral("*/"), at + 2);
            if (close < 0) return std::nullopt;
            // Stops on the closing "/", since the step at the loop's end moves past it. The other
            // branches likewise leave at on the last character they used.
            at = close + 1;
        } else if (c == QLatin1Char('(')) {
            ++depth;
        } else if (c == QLatin1Char(')')) {
            // Checked at each bracket and not just at the end: ")(" would balance out to 0 and yet
            // be wrong.
            if (--depth < 0) return std::nullopt;
        } else if (c == QLatin1Char('?') || c == QLatin1Char(':') || c == QLatin1Char('@') ||
                   c == QLatin1Char('$')) {
            // The reading numbers its own parameters.
            return std::nullopt;
        } else if (c == QLatin1Char(';')) {
            // Only white space may follow the ";"; even a comment there makes the text count as
            // more than one statement.
            if (depth != 0 || !sql.mid(at + 1).trimmed().isEmpty()) return std::nullopt;
            return TopLevel{std::move(words), at};
        } else if (IsWordChar(c)) {
            const qsizetype start = at;
            while (at + 1 < size && IsWordChar(sql[at + 1])) ++at;
            // Words inside brackets are skipped whole, so the FROM or ORDER of a subquery is never
            // taken for a clause of the outer query.
            if (depth == 0) words.push_back({sql.mid(start, at + 1 - start).toUpper(), start, at + 1});
        }
        ++at;
    }
    if (depth != 0) return std::nullopt;
    return TopLevel{std::move(words), size};
}

}  // namespace

QString QueryParts::Where(const QString& extra) const {
    QString sql = QStringLiteral("SELECT ") + (distinct ? QStringLiteral("DISTINCT ") : QString()) + columns +
                  QStringLiteral(" FROM ") + tables + QStringLiteral(" WHERE ") + extra;
    // The brackets keep an OR in the query's own condition together: without them, "x AND a OR b"
    // would also let in rows that match b but not x.
    if (!condition.isEmpty()) sql += QStringLiteral(" AND (") + condition + QLatin1Char(')');
    return sql;
}

std::optional<QueryParts> SplitQuery(const QString& sql) {
    const std::optional<TopLevel> level = TopLevelWords(sql);
    if (!level || level->words.empty() || level->words.front().upper != QLatin1String("SELECT"))
        return std::nullopt;
    const std::vector<TopWord>& words = level->words;
    // A word of this list at the query's own level means a form the three parts cannot express.
    // Quoted names are no words to the scanner, so a column written as "Order" in quotes does no
    // harm.
    static const QStringList kOther = {
        QStringLiteral("SELECT"),    QStringLiteral("GROUP"),  QStringLiteral("HAVING"),
        QStringLiteral("ORDER"),     QStringLiteral("LIMIT"),  QStringLiteral("UNION"),
        QStringLiteral("INTERSECT"), QStringLiteral("EXCEPT"), QStringLiteral("WINDOW"),
        QStringLiteral("VALUES"),    QStringLiteral("WITH")};
    QueryParts parts;
    qsizetype columnsAt = words.front().end;
    const TopWord* from = nullptr;
    const TopWord* where = nullptr;
    for (size_t i = 1; i < words.size(); ++i) {
        const TopWord& word = words[i];
        // DISTINCT and ALL are modifiers only directly after SELECT; the column list then starts
        // behind them.
        if (i == 1 && (word.upper == QLatin1String("DISTINCT") || word.upper == QLatin1String("ALL"))) {
            parts.distinct = word.upper == QLatin1String("DISTINCT");
            columnsAt = word.end;
        } else if (word.upper == QLatin1String("FROM") && !from) {
            from = &word;
        } else if (word.upper == QLatin1String("WHERE") && from && !where) {
            where = &word;
        } else if (kOther.contains(word.upper) || word.upper == QLatin1String("FROM") ||
                   word.upper == QLatin1String("WHERE")) {
            // This also refuses a second FROM or WHERE, and a WHERE before FROM. A condition with
            // "IS DISTINCT FROM" is therefore not split, although it is a single SELECT.
            return std::nullopt;
        }
    }
    if (!from) return std::nullopt;
    const qsizetype end = level->end;
    // For "SELECT %s FROM Tbl_Bild " SELECT ends at 6 and FROM starts at 10, so the four
    // characters between them give "%s" once trimmed; the tables run from 14 to the end.
    parts.columns = sql.mid(columnsAt, from->at - columnsAt).trimmed();
    const qsizetype tablesEnd = where ? where->at : end;
    parts.tables = sql.mid(from->end, tablesEnd - from->end).trimmed();
    if (where) parts.condition = sql.mid(where->end, end - where->end).trimmed();
    // A keyword with nothing behind it is refused, so an empty condition in the result always
    // means that the query had no WHERE.
    if (parts.columns.isEmpty() || parts.tables.isEmpty() || (where && parts.condition.isEmpty()))
        return std::nullopt;
    return parts;
}

}  // namespace zv
