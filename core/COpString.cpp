/*
 * Strips line ends and spaces from texts in place and checks character by character whether a text
 * is a decimal or an integer. Only the digits 0 to 9 pass, not those of other scripts.
 */
#include "COpString.h"

namespace zv {

void COpString::RemoveTrailingCrLf(QString& text) {
    while (!text.isEmpty() && (text.back() == QLatin1Char('\r') || text.back() == QLatin1Char('\n'))) {
        text.chop(1);
    }
}

bool IsNumericText(const QString& text) {
    int points = 0;
    int digits = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (c == QLatin1Char('-')) {
            if (i != 0) return false;
        } else if (c == QLatin1Char(',') || c == QLatin1Char('.')) {
            // Both separators share one count, so "1.234,5" fails at the comma.
            if (++points > 1) return false;
        } else if (c >= QLatin1Char('0') && c <= QLatin1Char('9')) {
            ++digits;
        } else {
            return false;
        }
    }
    // A lone "-" or "." is no number; the empty text stands for "no value".
    return text.isEmpty() || digits > 0;
}

bool TrimBlanks(QString& text) {
    qsizetype end = text.size();
    while (end > 0 && text[end - 1] == QLatin1Char(' ')) --end;
    qsizetype start = 0;
    while (start < end && text[start] == QLatin1Char(' ')) ++start;
    // Written back before the check, so the caller gets the trimmed text even when the result is
    // false.
    text = text.mid(start, end - start);
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        // A lone "-" falls through to the digit test and fails, as does "5-"; "-5" passes.
        if (c == QLatin1Char('-') && i == 0 && text.size() > 1) continue;
        if (c < QLatin1Char('0') || c > QLatin1Char('9')) return false;
    }
    return true;
}

}  // namespace zv
