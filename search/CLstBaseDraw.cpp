// The text, picture and rule drawing of the print engine, and its form layout.
#include <algorithm>

#include "CGdPictureImaging.h"
#include "CLstBase.h"
#include "CLstDataBase.h"
#include "RotatedImage.h"

namespace zv {

namespace {

// The number a tab mark carries in its three characters: their leading digits.
int MarkNumber(QStringView digits) {
    // Reading stops at the first character that is not a digit: "040" gives 40, "5 a" gives 5, and
    // "abc" or an empty view gives 0.
    int number = 0;
    for (const QChar c : digits) {
        if (!c.isDigit() || c.digitValue() < 0) break;
        number = number * 10 + c.digitValue();
    }
    return number;
}

}  // namespace

// Gathers words until the next one would reach width, then draws the line and moves y down by
// m_lineHeight. m_y is read but not changed, so PrintFormRecords can measure with draw off and
// then draw with the same arguments; both passes break alike only while the same font is selected.
// Without wrap the text ends after its first line.
int CLstBase::DrawWrappedText(IPrintSurface& surface, const QString& text, int x, int width, bool wrap,
                              bool draw) {
    int y = m_y;
    QString rest = text;
    while (!rest.isEmpty() && rest.back().isSpace()) rest.chop(1);
    QString line;
    int lineWidth = 0;
    const auto drawLine = [&](const QString& part) {
        if (draw && !part.isEmpty()) surface.DrawText(m_left + x, y, part, TextAlign::Left, TextEdge::Top);
    };
    while (!rest.isEmpty()) {
        const qsizetype blank = rest.indexOf(QLatin1Char(' '));
        const qsizetype lineBreak = rest.indexOf(QStringLiteral("\r\n"));
        // The blank stays on its word and counts in the width. With a width of 100, a line of 60
        // takes a word of 39 but not one of 40.
        if (blank >= 0 && (lineBreak < 0 || blank < lineBreak)) {
            const QString word = rest.left(blank + 1);
            rest.remove(0, blank + 1);
            const int wordWidth = surface.TextExtent(word).width();
            if (lineWidth + wordWidth < width || line.isEmpty()) {
                // A word wider than the column starts its line rather than leaving that line empty.
                line += word;
                lineWidth += wordWidth;
                continue;
            }
            drawLine(line);
            if (!wrap) return y + m_lineHeight;
            y += m_lineHeight;
            line = word;
            lineWidth = wordWidth;
        } else if (lineBreak >= 0) {
            const QString piece = rest.left(lineBreak);
            rest.remove(0, lineBreak + 2);
            if (lineWidth + surface.TextExtent(piece).width() < width) {
                drawLine(line + piece);
                if (!wrap) return y + m_lineHeight;
                y += m_lineHeight;
            } else {
                // The piece does not fit behind the words gathered so far, so they are drawn first
                // and the piece goes on the next line.
                drawLine(line);
                if (!wrap) return y + m_lineHeight;
                y += m_lineHeight;
                drawLine(piece);
                y += m_lineHeight;
            }
            line.clear();
            lineWidth = 0;
        } else {
            QString piece = rest;
            rest.clear();
            if (lineWidth + surface.TextExtent(piece).width() < width) {
                drawLine(line + piece);
            } else if (line.isEmpty()) {
                while (!piece.isEmpty() && surface.TextExtent(piece).width() > width) piece.chop(1);
                // A last piece alone on its line has lost characters from its end until it is no
                // wider than the column.
                drawLine(piece);
            } else {
                drawLine(line);
                if (wrap) {
                    y += m_lineHeight;
                    drawLine(piece);
                }
            }
            return y + m_lineHeight;
        }
    }
    // Only an empty or all-blank text gets here, because after the trim the last piece returns
    // from the branch above. Nothing is drawn, yet one line of height is taken, so a form field
    // without text still moves the page on.
    drawLine(line);
    return y + m_lineHeight;
}

// A mark moves the start of the next segment on from the start of the previous one, not from where
// its text ended. One "#L" makes the whole text use mm marks, and a "#B" in it is then printed as
// text. The height is one line whatever the text holds.
int CLstBase::DrawTabbedText(IPrintSurface& surface, const QString& text, int x, int width, int y,
                             bool draw) {
    const int height = surface.TextExtent(QStringLiteral("Aq")).height();
    if (!draw) return y + height;
    const bool mm = text.contains(QStringLiteral("#L"));
    const QString mark = mm ? QStringLiteral("#L") : QStringLiteral("#B");
    if (!mm && !text.contains(mark)) {
        DrawClippedText(surface, text, m_left + x, y, width);
        return y + height;
    }
    int offset = 0;
    qsizetype pos = 0;
    while (true) {
        const qsizetype next = text.indexOf(mark, pos);
        const QString segment = text.mid(pos, next < 0 ? -1 : next - pos);
        // Each segment may use all the room left in the column, even past the next mark. Once
        // offset reaches width, nothing more is drawn.
        DrawClippedText(surface, segment, m_left + x + offset, y, width - offset);
        if (next < 0) break;
        const int number = MarkNumber(QStringView(text).mid(next + 2, 3));
        if (mm) {
            // Converts mm to device units, truncating: "#L040" at 300 dpi adds 40 * 300 * 10 / 254
            // = 472. The product is formed in 64 bits.
            offset += static_cast<int>(qint64{number} * m_dpi * 10 / 254);
        } else if (number > 0) {
            // A step of width / number; a mark without a positive number adds nothing.
            offset += width / number;
        }
        // A mark takes five characters, digits or not; the minimum keeps pos inside a text that
        // ends within its mark.
        pos = std::min(text.size(), next + 5);
    }
    return y + height;
}

// Here x is an absolute position, while the wrapped and tabbed functions take it relative to
// m_left. A text that is too wide is cut without an ellipsis.
void CLstBase::DrawClippedText(IPrintSurface& surface, const QString& text, int x, int y, int width) {
    if (width <= 0 || text.isEmpty()) return;
    if (surface.TextExtent(text).width() <= width) {
        surface.DrawText(x, y, text, TextAlign::Left, TextEdge::Top);
        return;
    }
    qsizetype taken = 0;
    while (taken < text.size() && surface.TextExtent(text.left(taken + 1)).width() < width) ++taken;
    // The last character that still fitted is dropped as well.
    --taken;
    // If five characters fitted, four are drawn; if only three fitted, two would be left and
    // nothing is drawn.
    if (taken < 3) return;
    surface.DrawText(x, y, text.left(taken), TextAlign::Left, TextEdge::Top);
}

QImage CLstBase::LoadPicture() {
    const int id = m_imaging.LoadFromFile(m_source->GetPictureFile());
    if (id < 1) return {};
    QImage picture = m_imaging.CreateGdiPlusBitmap(id);
    // The id is given back whether or not a bitmap came out of it, so no loaded image stays behind
    // for each printed record.
    m_imaging.ReleaseImage(id);
    const int code = m_source->GetRotateFlip();
    if (!picture.isNull() && code != 0) picture = RotatedImage(picture, code);
    return picture;
}

// The longer side becomes size and the other follows in proportion: 3000 x 4000 at size 600 gives
// 450 x 600, centred in the box by an offset of 75. The picture is loaded even when draw is off,
// because the height depends on its proportions.
int CLstBase::DrawPicture(IPrintSurface& surface, int x, int size, bool draw) {
    const QImage picture = LoadPicture();
    if (picture.isNull() || picture.width() < 1 || picture.height() < 1) return m_y;
    const qint64 w = picture.width();
    const qint64 h = picture.height();
    qint64 drawnWidth = w > h ? size : size * w / h;
    qint64 drawnHeight = w > h ? size * h / w : size;
    qint64 box = size;
    const qint64 printableWidth = m_right - m_left;
    if (drawnWidth > printableWidth && drawnWidth > 0) {
        drawnHeight = drawnHeight * printableWidth / drawnWidth;
        drawnWidth = printableWidth;
        box = printableWidth;
    }
    // At most three quarters of the height between m_top and m_bottom: with 1000 units, 600 x 800
    // becomes 562 x 750. This comes after the width limit and only shrinks the picture, so that
    // limit still holds. The box shrinks too, which puts the picture at x without centring.
    const qint64 maxHeight = qint64{m_bottom - m_top} * 75 / 100;
    if (drawnHeight > maxHeight && drawnHeight > 0) {
        drawnWidth = drawnWidth * maxHeight / drawnHeight;
        drawnHeight = maxHeight;
        box = drawnWidth;
    }
    if (draw) {
        surface.DrawImage(QRect(static_cast<int>(m_left + x + (box - drawnWidth) / 2), m_y,
                                static_cast<int>(drawnWidth), static_cast<int>(drawnHeight)),
                          picture);
    }
    return m_y + static_cast<int>(drawnHeight);
}

void CLstBase::DrawRule(IPrintSurface& surface, int weight) {
    surface.DrawRule(m_left, m_right, m_y, weight * m_dpi / 150);
}

// Prints one step after another and keeps its place in m_formLine, m_formField and m_formPending,
// so the next page goes on in the middle of a record. These and m_y advance with draw off as well,
// which is how skipped pages are laid out.
bool CLstBase::PrintFormRecords(IPrintSurface& surface, bool draw) {
    const int valueWidth = m_right - m_left - m_labelWidth;
    bool printedStep = false;
    while (!m_finished) {
        if (m_formLine >= m_lines.size()) {
            m_finished = !m_source->NextRecord();
            m_formLine = 0;
            m_formField = 0;
            if (m_finished) return true;
            // The place already points at the start of the next record, so the new page begins
            // with it.
            if (m_source->BreakPageAfterRecord()) return false;
            m_lineHeight = m_lineTextHeight;
            if (m_source->HasSeparatorLine()) {
                // With a line height of 40 the next record starts 35 lower and the rule lies 10
                // below the last one. DrawRule reads m_y, so m_y is moved back for the call and
                // then restored.
                m_y += 7 * m_lineHeight / 8;
                const int y = m_y;
                m_y -= 5 * m_lineHeight / 8;
                if (draw) DrawRule(surface, 1);
                m_y = y;
            }
            continue;
        }
        const CNodeLine& line = m_lines[m_formLine];
        if (m_formField >= line.fields.size()) {
            ++m_formLine;
            m_formField = 0;
            continue;
        }
        const CNodeField& field = line.fields[m_formField];
        if (!m_source->IsFieldShown(field.type)) {
            ++m_formField;
            continue;
        }
        SelectFont(surface, FontLines);
        m_lineHeight = m_lineTextHeight;
        // Values left over from the last step are kept; reading them again would print the field
        // from its first value.
        if (field.kind == 1 && m_formPending.isEmpty() && m_source->FirstFieldValue(field.type)) {
            do m_formPending << m_source->GetFieldText(field.type);
            while (m_source->NextFieldValue(field.type));
        }
        // One step: a wrapped value, one line of joined values, or one line of tabbed text.
        QString stepText;
        qsizetype valuesTaken = 0;
        if (field.kind == 1) {
            while (valuesTaken < m_formPending.size()) {
                const QString candidate = stepText.isEmpty()
                                              ? m_formPending[valuesTaken]
                                              : stepText + QStringLiteral(", ") + m_formPending[valuesTaken];
                // The first value is taken even when it is too wide. Otherwise the step would take
                // none and the loop would not get past this field.
                if (!stepText.isEmpty() && surface.TextExtent(candidate).width() >= valueWidth) break;
                stepText = candidate;
                ++valuesTaken;
            }
        } else {
            stepText = m_source->GetFieldText(field.type);
        }
        const int bottom = field.kind == 0
                               ? DrawWrappedText(surface, stepText, m_labelWidth, valueWidth, true, false)
                               : m_y + m_lineHeight;
        // A step fits when its last line starts above m_contentBottom. With a line height of 40
        // and a limit of 1000, a bottom of 1030 fits and 1040 does not.
        const bool fits = bottom - m_lineHeight < m_contentBottom;
        // Nothing has advanced yet, so the next page repeats this step whole. The first step of a
        // page is printed clipped instead, or the job would never get past it.
        if (!fits && printedStep) return false;
        if (!fits) surface.SetClip(ContentRect());
        if (draw) {
            SelectFont(surface, FontColumnTitles);
            DrawClippedText(surface, field.title, m_left, m_y, m_labelWidth);
            // The title was drawn in another font; the value needs the one it was measured with.
            SelectFont(surface, FontLines);
            if (field.kind == 0)
                DrawWrappedText(surface, stepText, m_labelWidth, valueWidth, true, true);
            else if (field.kind == 2)
                DrawTabbedText(surface, stepText, m_labelWidth, valueWidth, m_y, true);
            else
                DrawClippedText(surface, stepText, m_left + m_labelWidth, m_y, valueWidth);
        }
        if (!fits) surface.ResetClip();
        m_y = bottom;
        printedStep = true;
        if (field.kind == 1) m_formPending.remove(0, valuesTaken);
        // While values remain, the field stays current and its title is printed again beside the
        // next line of values.
        if (m_formPending.isEmpty()) ++m_formField;
        if (!fits) return false;
    }
    return true;
}

}  // namespace zv
