#pragma once
#include <QString>
#include <cstdint>

namespace zv {

// Checks and conversions of the texts typed into the bulk-change pages. "OrEmpty" checks let the empty
// text pass; "OrUnset" conversions give the column's unset value for it (coordinates: ParsePlaceValue).

// A date in the form day.month.year (two-digit years count as 20xx).
bool IsDateTextOrEmpty(const QString& text);
// A time of day hours:minutes[:seconds], hours 0 to 23.
bool IsTimeTextOrEmpty(const QString& text);
// A decimal number: digits, at most one "." and one "-"; no decimal comma.
bool IsDecimalTextOrEmpty(const QString& text);

// Not empty; trimmed of blanks in place, then a whole number of 0 or more.
bool IsPositiveWholeNumberText(QString& text);
// Not empty, a decimal number and not negative.
bool IsPositiveDecimalText(const QString& text);

// Day number of the date; -1 when the text is empty.
std::int32_t DayNumberOrUnset(const QString& text);
// Seconds since midnight; -1 when the text is empty.
std::int32_t SecondsOfDayOrUnset(const QString& text);
// The text's leading whole number (0 when it has none); -1 when the text is empty.
std::int32_t LeadingNumberOrUnset(const QString& text);

// Text of a multi-line field as it is stored: without the CR and LF characters at its end.
QString WithoutTrailingLineBreaks(QString text);

// Replaces the beginning search of path by replacement; an empty search puts replacement in front.
// Letter case is kept and compared exactly; a path that does not begin with search is returned as it is.
QString ReplacePathPrefix(const QString& path, const QString& search, const QString& replacement);

}  // namespace zv
