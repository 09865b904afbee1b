#pragma once
#include <QString>

namespace zv::viewer {

// The cell texts of the picture list's fields.

// Empty below day 101; else "dd.mm.yyyy".
QString DateCellText(int dayNumber);
// Empty for a negative time; else "hh:mm" of the seconds of the day.
QString TimeCellText(int seconds);
// "width x height"; empty when either is negative.
QString SizeCellText(int width, int height);
// The description on one line: every CR LF becomes a blank.
QString DescriptionCellText(const QString& description);

}  // namespace zv::viewer
