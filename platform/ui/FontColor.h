#pragma once
#include <QColor>
#include <QFont>

#include "ZvBinary.h"

namespace zv {

// Qt's font and colour from and to the Windows forms kept in the settings.
// Height is in pixels (negative: character height), as Windows keeps it.
QFont FontFromLogFont(const LogFontData& logFont);
LogFontData LogFontFromFont(const QFont& font);
QColor ColorFromColorRef(ColorRef color);
ColorRef ColorRefFromColor(const QColor& color);

}  // namespace zv
