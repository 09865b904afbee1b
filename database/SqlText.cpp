#include "SqlText.h"

namespace zv {

QString SqlEscapeQuotes(const QString& text) {
    QString escaped = text;
    escaped.replace(QLatin1Char('\''), QStringLiteral("''"));
    return escaped;
}

QString SqlUnescapeQuotes(const QString& text) {
    QString unescaped = text;
    unescaped.replace(QStringLiteral("''"), QStringLiteral("'"));
    return unescaped;
}

QString SqlFromInt(qint32 value) {
    return QString::number(value);
}

}  // namespace zv
