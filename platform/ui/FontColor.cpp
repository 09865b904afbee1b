/*
 * Converts fonts and colours between Qt's types and the stored Windows forms, one function per
 * direction. A font does not survive the round trip exactly: weights collapse to 400 or 700, and
 * positive heights come back negative.
 */
#include "FontColor.h"

#include <algorithm>
#include <cstdint>

namespace zv {

QFont FontFromLogFont(const LogFontData& logFont) {
    QFont font(logFont.faceName);
    // In 64 bits: the height of a stored font may be INT32_MIN, whose negation does not fit.
    const qint64 pixels = logFont.height < 0 ? -static_cast<qint64>(logFont.height) : logFont.height;
    // Heights of -16 and 16 both give 16 pixels; INT32_MIN is capped at INT32_MAX, and 0 leaves
    // Qt's default size.
    if (pixels != 0) font.setPixelSize(static_cast<int>(std::min<qint64>(pixels, INT32_MAX)));
    font.setWeight(logFont.weight >= 700 ? QFont::Bold : QFont::Normal);
    font.setItalic(logFont.italic != 0);
    font.setUnderline(logFont.underline != 0);
    font.setStrikeOut(logFont.strikeOut != 0);
    return font;
}

LogFontData LogFontFromFont(const QFont& font) {
    LogFontData data;
    // pixelSize is -1 for a font sized in points; 12 points at 96 dpi become 16 pixels, so height
    // -16.
    const int pixels = font.pixelSize() > 0 ? font.pixelSize() : qRound(font.pointSizeF() * 96.0 / 72.0);
    data.height = -pixels;
    data.weight = font.bold() ? 700 : 400;
    data.italic = font.italic() ? 1 : 0;
    data.underline = font.underline() ? 1 : 0;
    data.strikeOut = font.strikeOut() ? 1 : 0;
    data.faceName = font.family();
    return data;
}

QColor ColorFromColorRef(ColorRef color) {
    // Red is the low byte: 0x00FF8000 gives red 0, green 128, blue 255.
    return QColor(static_cast<int>(color & 0xFF), static_cast<int>((color >> 8) & 0xFF),
                  static_cast<int>((color >> 16) & 0xFF));
}

ColorRef ColorRefFromColor(const QColor& color) {
    return MakeColorRef(color.red(), color.green(), color.blue());
}

}  // namespace zv
