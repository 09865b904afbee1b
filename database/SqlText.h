#pragma once
#include <QString>
#include <QStringList>

namespace zv {

// Every single quote doubled, for use between single quotes in an SQL literal.
QString SqlEscapeQuotes(const QString& text);
// Every pair of adjacent single quotes replaced by one.
QString SqlUnescapeQuotes(const QString& text);
// The integer in decimal.
QString SqlFromInt(qint32 value);
// The statement that stores one row of table, from one column list so that adding and changing cannot
// drift apart: with insert an INSERT of columns and then key (key left out when keyOnInsert is false, for
// a number the table assigns), else an UPDATE of columns at key. Its parameters are the columns in order,
// then the key.
QString SqlRowWrite(bool insert, const QString& table, const QStringList& columns, const QString& key,
                    bool keyOnInsert = true);

}  // namespace zv
