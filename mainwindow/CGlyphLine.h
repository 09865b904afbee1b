#pragma once
#include <QFont>
#include <QGlyphRun>
#include <QList>
#include <QPointF>
#include <QRawFont>
#include <QStringView>
#include <array>

namespace zv {

// One line of plain text laid out without shaping: every character is one glyph of the font, set at the
// advance of the one before, and the line is elided on the right to a width. Shaping a short Latin text
// costs more than drawing it, and a list redraws dozens of new ones on every jump. Texts with other
// characters (or ones the font lacks) are left to the full text layout.
class CGlyphLine {
  public:
    // Lays out text in font, elided with "…" to width; false when the text needs the full text layout.
    bool Layout(const QFont& font, QStringView text, qreal width);
    // The glyphs with their positions from the start of the base line.
    const QGlyphRun& Run() const { return m_run; }
    // The advance of the glyphs laid out.
    qreal Width() const { return m_width; }

  private:
    struct Glyph {
        quint32 index = 0;
        qreal advance = 0;
        bool known = false;
        bool present = false;  // the font has a glyph for the character
    };
    // The characters laid out here: Latin letters, digits and signs without combining marks.
    static bool IsSimple(char16_t c) {
        return (c >= 0x20 && c < 0x7F) || (c >= 0xA0 && c <= 0x24F && c != 0xAD);
    }
    void UseFont(const QFont& font);
    // The glyph of a character of the font; looked up once.
    const Glyph& GlyphOf(char16_t c);

    static constexpr char16_t kEllipsis = 0x2026;
    QFont m_font;
    bool m_hasFont = false;
    QRawFont m_rawFont;
    std::array<Glyph, 0x250> m_glyphs{};
    Glyph m_ellipsis;
    QList<quint32> m_indexes;
    QList<QPointF> m_positions;
    QGlyphRun m_run;
    qreal m_width = 0;
};

}  // namespace zv
