#pragma once
#include <QString>
#include <optional>

namespace zv {

// Strict, locale-neutral readers of the typed values of search criteria. Blanks at both ends are ignored;
// anything else that is not part of the number refuses the text ("-", "1-2", "-." and "1,5" are refused).

// One or more digits, optionally preceded by one minus sign.
std::optional<qint64> ParseSearchInteger(const QString& text);
// Digits with at most one decimal comma or point (at least one digit), optionally preceded by one minus
// sign.
std::optional<double> ParseSearchDecimal(const QString& text);
// The number as an SQL literal: shortest text that reads back as the same double, never an exponent
// that SQLite would misread, never a locale's separator.
QString SqlFromDouble(double value);

}  // namespace zv
