#include "KvTextValue.h"

namespace zv {

QString KvQualify(const QString& value, const QString& qualifier) {
    if (qualifier.isEmpty()) return value;
    QString doubled = value;
    doubled.replace(qualifier, qualifier + qualifier);
    return qualifier + doubled + qualifier;
}

namespace {

// Whether the value holds no line break and no qualifier: most values, which are only enclosed.
bool IsPlain(const QString& value, const QString& qualifier) {
    const char16_t single = qualifier.size() == 1 ? qualifier.front().unicode() : u'\r';
    for (const QChar c : value) {
        const char16_t u = c.unicode();
        if (u == u'\r' || u == u'\n' || u == single) return false;
    }
    return qualifier.size() <= 1 || !value.contains(qualifier);
}

}  // namespace

QString KvTextValue(const QString& value, const QString& qualifier, bool signField,
                    const KvLineBreaks& breaks) {
    if (IsPlain(value, qualifier)) return qualifier.isEmpty() ? value : qualifier + value + qualifier;
    const QString crLf = QStringLiteral("\r\n");
    QString text = value;
    if (signField || qualifier.isEmpty()) {
        // Before qualifying, so that a qualifier inside the sign is doubled too.
        if (breaks.replaceByBlank)
            text.replace(crLf, QStringLiteral(" "));
        else if (!breaks.sign.isEmpty())
            text.replace(crLf, breaks.sign);
        text.remove(u'\r');
        if (qualifier.isEmpty()) text.replace(u'\n', u' ');
    }
    if (text.contains(u'\n')) {
        text.replace(crLf, QStringLiteral("\n"));
        text.replace(QStringLiteral("\n"), crLf);
    }
    return KvQualify(text, qualifier);
}

}  // namespace zv
