#include "FontColor.h"

namespace zv {

QFont FontFromLogFont(const LogFontData& logFont) {
    QFont font(logFont.faceName);
    if (logFont.height != 0) font.setPixelSize(logFont.height < 0 ? -logFont.height : logFont.height);
    font.setWeight(logFont.weight >= 700 ? QFont::Bold : QFont::Normal);
    font.setItalic(logFont.italic != 0);
    font.setUnderline(logFont.underline != 0);
    font.setStrikeOut(logFont.strikeOut != 0);
    return font;
}

LogFontData LogFontFromFont(const QFont& font) {
    LogFontData data;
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
    return QColor(static_cast<int>(color & 0xFF), static_cast<int>((color >> 8) & 0xFF),
                  static_cast<int>((color >> 16) & 0xFF));
}

ColorRef ColorRefFromColor(const QColor& color) {
    return MakeColorRef(color.red(), color.green(), color.blue());
}

}  // namespace zv
