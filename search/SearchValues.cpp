/*
 * Turns typed search values into numbers and a double back into SQL text. Both readers trim the
 * text, check every character themselves and only then let Qt convert it, so forms Qt would
 * accept, such as a plus sign or an exponent, are refused. A refused text gives no value.
 */
#include "SearchValues.h"

#include <QLocale>
#include <cmath>

namespace zv {

namespace {

// Accepts only ASCII digits; QChar::isDigit would also take those of other scripts.
bool IsDigit(QChar c) {
    return c >= QLatin1Char('0') && c <= QLatin1Char('9');
}

}  // namespace

std::optional<qint64> ParseSearchInteger(const QString& text) {
    const QString value = text.trimmed();
    const int start = value.startsWith(QLatin1Char('-')) ? 1 : 0;
    // Catches both the empty text (0 equals 0) and a lone minus sign (1 equals 1).
    if (value.size() == start) return std::nullopt;
    for (int i = start; i < value.size(); ++i)
        if (!IsDigit(value[i])) return std::nullopt;
    bool ok = false;
    const qint64 number = value.toLongLong(&ok);
    // Digits alone may still be too large: 9223372036854775808 is one past the 64-bit range and is
    // refused.
    if (!ok) return std::nullopt;
    return number;
}

std::optional<double> ParseSearchDecimal(const QString& text) {
    const QString value = text.trimmed();
    const int start = value.startsWith(QLatin1Char('-')) ? 1 : 0;
    int digits = 0;
    int points = 0;
    for (int i = start; i < value.size(); ++i) {
        if (IsDigit(value[i]))
            ++digits;
        else if (value[i] == QLatin1Char('.') || value[i] == QLatin1Char(','))
            ++points;
        else
            return std::nullopt;
    }
    // "1.234,5" has two separators and is refused, so grouped thousands are never misread.
    if (digits == 0 || points > 1) return std::nullopt;
    bool ok = false;
    // The user types the decimal comma or a point.
    const double number =
        QLocale::c().toDouble(QString(value).replace(QLatin1Char(','), QLatin1Char('.')), &ok);
    if (!ok || !std::isfinite(number)) return std::nullopt;
    return number;
}

// Expects a finite number, as ParseSearchDecimal returns. 3 becomes "3.0", while 1.5 and 1e+20
// stay as they are.
QString SqlFromDouble(double value) {
    QString text = QString::number(value, 'g', QLocale::FloatingPointShortest);
    // A whole number keeps a point, so that SQLite compares it as a real.
    if (!text.contains(QLatin1Char('.')) && !text.contains(QLatin1Char('e'))) text += QStringLiteral(".0");
    return text;
}

}  // namespace zv
