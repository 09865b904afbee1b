/*
 * Turns a short text into a glyph run by adding up the advances of single glyphs, which are cached
 * for the font in use. Layout switches the cache to the font, places the glyphs, cuts the line if
 * it grows too wide and hands the lists to the run. After it returns false the run is empty and
 * the width is still that of an earlier line, so neither may be used.
 */
#include "CGlyphLine.h"

#include <QList>
#include <QPointF>

namespace zv {

void CGlyphLine::UseFont(const QFont& font) {
    if (m_hasFont && font == m_font) return;
    m_font = font;
    m_hasFont = true;
    m_rawFont = QRawFont::fromFont(font);
    m_glyphs.fill(Glyph());
    m_ellipsis = Glyph();
    m_run.setRawFont(m_rawFont);
}

// The character must be the ellipsis or one IsSimple accepts, since it indexes the table directly.
const CGlyphLine::Glyph& CGlyphLine::GlyphOf(char16_t c) {
    Glyph& glyph = c == kEllipsis ? m_ellipsis : m_glyphs[c];
    if (glyph.known) return glyph;
    // Set before the lookup, so that a character the font lacks is not searched for again.
    glyph.known = true;
    const QChar character(c);
    int count = 1;
    quint32 index = 0;
    if (m_rawFont.isValid() && m_rawFont.glyphIndexesForChars(&character, 1, &index, &count) && count == 1 &&
        index != 0) {
        QPointF advance;
        if (m_rawFont.advancesForGlyphIndexes(&index, &advance, 1)) {
            glyph.index = index;
            glyph.advance = advance.x();
            glyph.present = true;
        }
    }
    return glyph;
}

bool CGlyphLine::Layout(const QFont& font, QStringView text, qreal width) {
    UseFont(font);
    // The run lets go of the last line's lists, which are then filled again in place, without new memory.
    m_run.setGlyphIndexes({});
    m_run.setPositions({});
    m_indexes.resize(text.size() + 1);
    m_positions.resize(text.size() + 1);
    // These pointers hold until the lists are resized after the loop.
    quint32* const indexes = m_indexes.data();
    QPointF* const positions = m_positions.data();
    qsizetype count = 0;
    qreal x = 0;
    qsizetype fitting = -1;  // glyphs that leave room for the ellipsis, once the text is known not to fit
    qreal fittingWidth = 0;
    for (QChar character : text) {
        const char16_t c = character.unicode();
        if (!IsSimple(c)) return false;
        const Glyph& glyph = GlyphOf(c);
        if (!glyph.present) return false;
        indexes[count] = glyph.index;
        positions[count] = QPointF(x, 0);
        ++count;
        x += glyph.advance;
        if (x > width && fitting < 0) {
            const Glyph& ellipsis = GlyphOf(kEllipsis);
            if (!ellipsis.present) return false;
            // The longest start that leaves room for the ellipsis.
            fitting = count;
            fittingWidth = x;
            // With glyphs 8 wide, an ellipsis of 10 and a width of 50, the seventh glyph reaches
            // 56; stepping back to five glyphs gives 40 + 10 = 50. If not even the ellipsis fits,
            // it stands alone and exceeds the width.
            while (fitting > 0 && fittingWidth + ellipsis.advance > width) {
                --fitting;
                fittingWidth = positions[fitting].x();
            }
            break;
        }
    }
    if (fitting >= 0) {
        const Glyph& ellipsis = GlyphOf(kEllipsis);
        count = fitting;
        indexes[count] = ellipsis.index;
        positions[count] = QPointF(fittingWidth, 0);
        ++count;
        x = fittingWidth + ellipsis.advance;
    }
    m_indexes.resize(count);
    m_positions.resize(count);
    m_run.setGlyphIndexes(m_indexes);
    m_run.setPositions(m_positions);
    m_width = x;
    return true;
}

}  // namespace zv
