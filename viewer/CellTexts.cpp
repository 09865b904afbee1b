/*
 * Turns stored numbers and descriptions into the texts of list cells; values that stand for
 * nothing become an empty text.
 */
#include "CellTexts.h"

#include "T_ODate.h"
#include "T_OTime.h"

namespace zv::viewer {

namespace {
constexpr int kFirstShownDay = 101;
}

QString DateCellText(int dayNumber) {
    if (dayNumber < kFirstShownDay) return {};
    T_ODate date;
    date.SetDayNumber(dayNumber);
    // A day number that passes the limit can still give an empty date, which must not be shown as
    // digits.
    if (date.IsEmpty()) return {};
    return QStringLiteral("%1.%2.%3")
        .arg(date.GetDay(), 2, 10, QLatin1Char('0'))
        .arg(date.GetMonth(), 2, 10, QLatin1Char('0'))
        .arg(date.GetYear());
}

QString TimeCellText(int seconds) {
    if (seconds < 0) return {};
    T_OTime time;
    time.SetSecondsOfDay(seconds);
    // Seconds are dropped, not rounded: 3659 shows as "01:00".
    return QStringLiteral("%1:%2")
        .arg(time.GetHour(), 2, 10, QLatin1Char('0'))
        .arg(time.GetMinute(), 2, 10, QLatin1Char('0'));
}

QString SizeCellText(int width, int height) {
    if (width < 0 || height < 0) return {};
    return QStringLiteral("%1 x %2").arg(width).arg(height);
}

QString DescriptionCellText(const QString& description) {
    // Works on a copy, since replace changes its string in place; a lone CR or LF stays.
    return QString(description).replace(QStringLiteral("\r\n"), QStringLiteral(" "));
}

}  // namespace zv::viewer
