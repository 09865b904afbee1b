#include "UpperCaseLetters.h"

#include <QChar>

namespace zv {

QString UpperCaseLetters(const QString& text) {
    QString upper;
    upper.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (c.isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate()) {
            const char32_t code = QChar::toUpper(QChar::surrogateToUcs4(c, text[i + 1]));
            upper += QString::fromUcs4(&code, 1);
            ++i;
            continue;
        }
        // QChar::toUpper maps one character to one; the full mappings ("ß" → "SS") are not used.
        upper += c.toUpper();
    }
    return upper;
}

}  // namespace zv
