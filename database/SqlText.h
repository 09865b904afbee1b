#pragma once
#include <QString>

namespace zv {

// Every single quote doubled, for use between single quotes in an SQL literal.
QString SqlEscapeQuotes(const QString& text);
// Every pair of adjacent single quotes replaced by one.
QString SqlUnescapeQuotes(const QString& text);
// The integer in decimal.
QString SqlFromInt(qint32 value);

}  // namespace zv
