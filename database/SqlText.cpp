/*
 * Builds SQL text: quote doubling for literals and its reversal, decimal integers, and single-row
 * writes with bound values, whose table and column names go in exactly as passed.
 */
#include "SqlText.h"

namespace zv {

QString SqlEscapeQuotes(const QString& text) {
    QString escaped = text;
    escaped.replace(QLatin1Char('\''), QStringLiteral("''"));
    return escaped;
}

QString SqlUnescapeQuotes(const QString& text) {
    QString unescaped = text;
    // Pairs are taken from the left without overlap: three quotes become two.
    unescaped.replace(QStringLiteral("''"), QStringLiteral("'"));
    return unescaped;
}

QString SqlFromInt(qint32 value) {
    return QString::number(value);
}

QString SqlRowWrite(bool insert, const QString& table, const QStringList& columns, const QString& key,
                    bool keyOnInsert) {
    if (!insert) {
        QStringList assignments;
        assignments.reserve(columns.size());
        for (const QString& column : columns) assignments << column + QStringLiteral(" = ?");
        // The multi-argument arg fills the markers in one pass, so a %1 inside a name is not
        // substituted again.
        return QStringLiteral("UPDATE %1 SET %2 WHERE %3 = ?")
            .arg(table, assignments.join(QStringLiteral(", ")), key);
    }
    QStringList inserted = columns;
    if (keyOnInsert) inserted << key;
    const QStringList marks(inserted.size(), QStringLiteral("?"));
    return QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
        .arg(table, inserted.join(QStringLiteral(", ")), marks.join(QStringLiteral(", ")));
}

}  // namespace zv
