/*
 * Tests the texts typed into the bulk-change pages and turns them into column values. The
 * conversions return -1 for an empty text, so callers run the matching check first where they must
 * tell a missing entry from a wrong one.
 */
#include "BulkChangeChecks.h"

#include "COpString.h"
#include "LeadingNumber.h"
#include "T_ODate.h"
#include "T_OTime.h"
#include "ZvText.h"

namespace zv {

bool IsDateTextOrEmpty(const QString& text) {
    if (text.isEmpty()) return true;
    T_ODate date;
    return date.Parse(text, 0) == 0;
}

bool IsTimeTextOrEmpty(const QString& text) {
    if (text.isEmpty()) return true;
    T_OTime time;
    return time.Parse(text, 0) == 0;
}

bool IsDecimalTextOrEmpty(const QString& text) {
    return IsNumericText(text);
}

bool IsPositiveWholeNumberText(QString& text) {
    if (text.isEmpty()) return false;
    // The second empty test catches a text of blanks only, which trimming has just emptied; the
    // caller's text stays trimmed.
    if (!TrimBlanks(text) || text.isEmpty()) return false;
    return LeadingNumber(text) >= 0;
}

bool IsPositiveDecimalText(const QString& text) {
    return !text.isEmpty() && IsNumericText(text) && AtoFShown(text) >= 0.0;
}

std::int32_t DayNumberOrUnset(const QString& text) {
    if (text.isEmpty()) return -1;
    T_ODate date;
    // An unreadable date ends in the same -1 as an empty text.
    if (date.Parse(text, 0) != 0) return -1;
    return date.GetDayNumber();
}

std::int32_t SecondsOfDayOrUnset(const QString& text) {
    if (text.isEmpty()) return -1;
    T_OTime time;
    if (time.Parse(text, 0) != 0) return -1;
    return time.GetSecondsOfDay();
}

std::int32_t LeadingNumberOrUnset(const QString& text) {
    return text.isEmpty() ? -1 : LeadingNumber(text);
}

QString WithoutTrailingLineBreaks(QString text) {
    COpString::RemoveTrailingCrLf(text);
    return text;
}

QString ReplacePathPrefix(const QString& path, const QString& search, const QString& replacement) {
    // With search "D:/a" and replacement "E:/x", "D:/a/b.jpg" becomes "E:/x/b.jpg".
    if (!path.startsWith(search)) return path;
    return replacement + path.mid(search.size());
}

}  // namespace zv
