#include "KvTextValue.h"

namespace zv {

QString KvQualify(const QString& value, const QString& qualifier) {
    if (qualifier.isEmpty()) return value;
    QString doubled = value;
    doubled.replace(qualifier, qualifier + qualifier);
    return qualifier + doubled + qualifier;
}

QString KvTextValue(const QString& value, const QString& qualifier, bool signField,
                    const KvLineBreaks& breaks) {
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
