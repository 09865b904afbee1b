/*
 * Makes the date and time texts of a printout and puts them, with the page numbers, into texts
 * that hold placeholders. The caller formats date and time first and passes them as finished
 * strings in CPrintTokenValues.
 */
#include "PrintTokens.h"

#include <array>
#include <utility>

#include "T_ODate.h"

namespace zv {

QString PrintDateText(int year, int month, int day) {
    T_ODate date;
    date.Set(year, static_cast<std::int16_t>(month), static_cast<std::int16_t>(day));
    QString text;
    date.Format(text, 0);
    return text;
}

QString PrintTimeText(int hour, int minute) {
    if (hour == 0 && minute == 0) return {};
    // Only the minute is padded: 9 and 5 give "9:05".
    return QStringLiteral("%1:%2").arg(hour).arg(minute, 2, 10, QLatin1Char('0'));
}

QString ReplaceTokens(const QString& text, const CPrintTokens& tokens, const CPrintTokenValues& values) {
    // The first match in this order wins, which matters when one token begins with another. The
    // bitmap token is not listed and stays in the text.
    const std::array<std::pair<const QString*, QString>, 4> replacements{{
        {&tokens.page, QString::number(values.page)},
        {&tokens.pageValue, QString::number(static_cast<qint16>(values.pageValue))},
        {&tokens.date, values.date},
        {&tokens.time, values.time},
    }};
    QString result;
    result.reserve(text.size());
    qsizetype pos = 0;
    while (pos < text.size()) {
        bool replaced = false;
        for (const auto& [token, value] : replacements) {
            if (token->isEmpty() || !QStringView(text).mid(pos).startsWith(*token)) continue;
            result += value;
            pos += token->size();
            replaced = true;
            break;
        }
        // With page 3 and page value 12, "#N/#T" becomes "3/12"; the slash is copied here.
        if (!replaced) result += text.at(pos++);
    }
    return result;
}

}  // namespace zv
