/*
 * Lays out and prints a list page by page on an IPrintSurface, as a table, a form or a picture
 * grid. BuildLayout must come first: it reads the lines and fields from the data source and keeps
 * a pointer to it; PrintPage then walks the source's records. Printing methods share the vertical
 * position m_y and take a draw flag, so the same code measures with false and prints with true.
 * Page counter, record position and m_finished last from one PrintPage call to the next until
 * Reset starts a new run.
 */
#include "CLstBase.h"

#include <algorithm>

#include "CLstDataBase.h"

namespace zv {

namespace {
// Device units; taller than the largest page a printer has.
constexpr qint64 kMaxFontHeight = 100000;
}  // namespace

// The date and time for the tokens come from m_clock, which starts as the system clock.
CLstBase::CLstBase(CGdPictureImaging& imaging)
    : m_imaging(imaging), m_clock([] { return QDateTime::currentDateTime(); }) {
    Reset();
}

CLstBase::~CLstBase() = default;

void CLstBase::Reset() {
    m_finished = false;
    m_newRun = true;
    m_pageCounter = 1;
}

// The source is not owned and must live as long as pages are printed from it. If it cannot be
// opened or has no lines, m_lines stays empty.
void CLstBase::BuildLayout(CLstDataBase& source) {
    m_lines.clear();
    m_source = &source;
    if (!source.Open()) return;
    m_layout = static_cast<qint16>(source.GetLayoutMode());
    if (!source.FirstLine()) return;
    do {
        CNodeLine& line = m_lines.emplace_back();
        // In a do loop, continue goes on to the NextLine test, so a line without fields stays in
        // the layout as an empty one.
        if (!source.FirstField()) continue;
        do {
            CNodeField field;
            field.type = static_cast<qint16>(source.GetFieldType());
            field.start = static_cast<qint16>(source.GetFieldStart());
            field.width = static_cast<qint16>(source.GetFieldWidth());
            field.title = source.GetFieldTitle();
            field.heading = source.GetFieldHeading();
            field.kind = static_cast<qint16>(source.GetFieldKind());
            line.fields.push_back(field);
        } while (source.NextField());
    } while (source.NextLine());
}

// Tells how many mm the widest column reaches past the right margin; other layouts than the table
// give 0. A field with start 150 and width 60 ends at 210; on a page of 210 mm with a right margin
// of 10 the limit is 200, so the result is 10.
int CLstBase::ColumnOverhangMm(int pageWidthMm) const {
    if (m_layout != 0 || m_source == nullptr) return 0;
    // A field starts where the page starts when its start is below 1, as the page layout places it.
    int right = 0;
    for (const CNodeLine& line : m_lines) {
        for (const CNodeField& field : line.fields)
            right = std::max(right, std::max(0, static_cast<int>(field.start)) + field.width);
    }
    return std::max(0, right - (pageWidthMm - m_source->GetMarginRight()));
}

// Does nothing here. PrintPage calls it once per run, after the first record is found and before
// any record is printed.
void CLstBase::OnFirstRecord(IPrintSurface& surface, bool draw) {
    static_cast<void>(surface);
    static_cast<void>(draw);
}

// Converts the layout from mm to device units for this surface; PrintPage calls it on the first
// page of a run. The products are formed in 64 bits before dividing. A margin of 20 mm on a
// surface 4960 units and 210 mm wide becomes 20 * 4960 / 210 = 472.
void CLstBase::PreparePage(IPrintSurface& surface) {
    const QRect rect = surface.DrawRect();
    const qint64 w = rect.width();
    const qint64 h = rect.height();
    // A device that reports no size in mm would divide by zero.
    const qint64 hs = std::max(1, surface.WidthMm());
    const qint64 vs = std::max(1, surface.HeightMm());
    m_dpi = surface.Dpi();
    m_left = rect.left() + static_cast<int>(m_source->GetMarginLeft() * w / hs);
    m_right = rect.left() + rect.width() - static_cast<int>(m_source->GetMarginRight() * w / hs);
    m_top = rect.top() + static_cast<int>(m_source->GetMarginTop() * h / vs);
    m_bottom = rect.top() + rect.height() - static_cast<int>(m_source->GetMarginBottom() * h / vs);
    m_y = m_top;
    if (!m_fontsCreated) {
        // SelectFont indexes m_fonts by EFont, so this order must match the order of that
        // enumeration.
        const std::array<LogFontData, 7> fonts{m_source->GetTitleFont(),    m_source->GetSubtitleFont(),
                                               m_source->GetRowFont(),      m_source->GetLineFont(),
                                               m_source->GetEmphasisFont(), m_source->GetFooterFont(),
                                               m_source->GetHeaderFont()};
        for (std::size_t i = 0; i < fonts.size(); ++i) {
            // Heights are given for 96 dpi: -16 becomes -100 at 600 dpi.
            m_fonts[i] = fonts[i];
            // A stored height beyond any page is cut to one, so that the layout's sums stay in range.
            m_fonts[i].height = static_cast<std::int32_t>(
                std::clamp<qint64>(qint64{m_dpi} * fonts[i].height / 96, -kMaxFontHeight, kMaxFontHeight));
        }
        m_fontsCreated = true;
    }
    // Called without drawing for its side effect: it sets m_contentBottom, the limit for the
    // records. It also moves m_y, which PrintPage therefore sets back to the top.
    PrintFooter(surface, false);
    for (CNodeLine& line : m_lines) {
        for (CNodeField& field : line.fields) {
            // Kept in full: at a high resolution a 16-bit value would wrap.
            field.startDevice = field.start < 1 ? 0 : static_cast<int>(w * field.start / hs);
            field.widthDevice = static_cast<int>(w * field.width / hs);
        }
    }
    m_columnTitleHeight = FontHeight(surface, FontColumnTitles);
    m_lineTextHeight = FontHeight(surface, FontLines);
    // The factor -5 turns a negative font height into a positive width; the clamp holds the result
    // within one page width either way.
    m_labelWidth =
        static_cast<int>(std::clamp<qint64>((w * m_source->GetRowFont().height * -5 / hs) / 2, -w, w));
    // 30/254 of an inch is 3 mm, which is 35 units at 300 dpi.
    m_gridGap = m_dpi * 30 / 254;
    // At least one picture per row: the cell width divides by the count.
    const int perRow = std::max<int>(1, static_cast<qint16>(m_source->GetImagesPerRow()));
    // Only the gaps between cells are taken off: 2100 units with three pictures and a gap of 35
    // leave (2100 - 70) / 3 = 676 per cell.
    m_cellWidth = (m_right - m_left - (perRow - 1) * m_gridGap) / perRow;
}

QString CLstBase::ReplaceTokens(const QString& text) {
    // The clock is read once, so date and time belong to the same moment even around midnight.
    const QDateTime now = m_clock();
    CPrintTokenValues values;
    values.page = m_pageCounter;
    values.pageValue = m_source->GetPageValue(static_cast<qint16>(m_pageCounter));
    values.date = PrintDateText(now.date().year(), now.date().month(), now.date().day());
    values.time = PrintTimeText(now.time().hour(), now.time().minute());
    return zv::ReplaceTokens(text, m_tokens, values);
}

void CLstBase::PrintPage(IPrintSurface& surface, const CPrintInfo& info) {
    if (!m_source) return;
    bool firstPass = true;
    bool fits = true;
    // Pages before the wanted one are run through without drawing, to move the records forward.
    // After Reset, a call for page 3 measures pages 1 and 2 and draws the third. Drawing clears
    // firstPass, and a full page gives fits as false, so the loop then stops and the next call
    // continues with the following record.
    while ((m_pageCounter <= info.currentPage && firstPass) || (!m_finished && fits)) {
        m_y = m_top;
        const bool draw = info.currentPage >= info.fromPage && info.currentPage <= m_pageCounter;
        if (firstPass && draw) firstPass = false;
        bool titleTookRoom = false;
        if (m_newRun) {
            PreparePage(surface);
            m_y = m_top;
            if (m_source->HasPageHeader()) PrintPageHeader(surface, draw);
            // The title advances y also when this page is not drawn, so later pages break alike.
            const int beforeTitle = m_y;
            PrintTitle(surface, draw && info.currentPage == 1);
            titleTookRoom = m_y != beforeTitle;
            fits = m_source->FirstRecord();
            if (fits) {
                OnFirstRecord(surface, draw && info.currentPage == 1);
                if (m_layout == 1) m_y += std::max(m_columnTitleHeight, m_lineTextHeight);
                m_formLine = 0;
                m_formField = 0;
                m_formPending.clear();
            } else {
                m_finished = true;
            }
            m_newRun = false;
        } else {
            if (m_source->HasPageHeader()) PrintPageHeader(surface, draw);
            fits = true;
        }
        // m_layout selects the body: 0 is the table, 1 the form, 2 the picture grid; another value
        // ends the run.
        if (!m_finished || fits) {
            switch (m_layout) {
                case 0:
                    if (m_source->HasColumnTitles()) PrintColumnTitles(surface, draw);
                    fits = PrintTableRecords(surface, draw, !titleTookRoom);
                    break;
                case 2:
                    fits = PrintGridRecords(surface, draw, !titleTookRoom);
                    break;
                case 1:
                    fits = PrintFormRecords(surface, draw);
                    break;
                default:
                    m_finished = true;
                    break;
            }
        }
        PrintFooter(surface, draw);
        // Ends the run at the last wanted page even when records are left.
        if (!m_finished) m_finished = m_pageCounter >= info.toPage;
        ++m_pageCounter;
    }
}

// Prints records until the page is full (false) or the records end (true). Each row is first
// measured and m_y set back, then printed. A row that does not fit moves to the next page if
// something stands above it, be it a record or the title; this keeps a tall record from being
// clipped where an empty page could still hold it.
bool CLstBase::PrintTableRecords(IPrintSurface& surface, bool draw, bool emptyPage) {
    bool printedOne = false;
    while (!m_finished) {
        const int y = m_y;
        PrintTableRow(surface, false);
        // The row must end above the limit; one that ends exactly on it does not fit.
        const bool fits = m_y < m_contentBottom;
        m_y = y;
        if (!fits && (printedOne || !emptyPage)) return false;
        // A record taller than an empty page never fits: it is printed clipped on a page of its own.
        if (!fits) surface.SetClip(ContentRect());
        PrintTableRow(surface, draw);
        if (!fits) surface.ResetClip();
        m_finished = !m_source->NextRecord();
        // After a clipped record the page is used up.
        if (!fits) return false;
        printedOne = true;
    }
    return true;
}

// Works like PrintTableRecords, but for whole rows of pictures. The first call only measures; the
// second has commit set, so the records move on even when the page is not drawn.
bool CLstBase::PrintGridRecords(IPrintSurface& surface, bool draw, bool emptyPage) {
    bool printedOne = false;
    while (!m_finished) {
        const int y = m_y;
        PrintPictureRow(surface, false, false);
        const bool fits = m_y < m_contentBottom;
        m_y = y;
        if (!fits && (printedOne || !emptyPage)) return false;
        if (!fits) surface.SetClip(ContentRect());
        PrintPictureRow(surface, draw, true);
        if (!fits) surface.ResetClip();
        if (!fits) return false;
        printedOne = true;
    }
    return true;
}

QRect CLstBase::ContentRect() const {
    // QRect takes its corner points as inclusive, hence the minus 1.
    return QRect(QPoint(m_left, m_top), QPoint(m_right - 1, m_contentBottom - 1));
}

void CLstBase::SelectFont(IPrintSurface& surface, EFont font) {
    surface.SelectFont(m_fonts[static_cast<std::size_t>(font)]);
}

int CLstBase::FontHeight(IPrintSurface& surface, EFont font) {
    SelectFont(surface, font);
    return surface.TextExtent(QStringLiteral("Aq")).height();
}

void CLstBase::PrintTitle(IPrintSurface& surface, bool draw) {
    // An override text, if set, replaces the source's own title; the subtitle follows the same
    // rule.
    const QString title = m_titleOverride.isEmpty() ? m_source->GetTitle() : m_titleOverride;
    const int titleHeight = FontHeight(surface, FontTitle);
    if (!title.isEmpty()) {
        if (draw) surface.DrawText(m_left, m_y, title, TextAlign::Left, TextEdge::Top);
        m_y += titleHeight;
    }
    const QString subtitle = m_subtitleOverride.isEmpty() ? m_source->GetSubtitle() : m_subtitleOverride;
    if (!subtitle.isEmpty()) {
        const int s = FontHeight(surface, FontSubtitle);
        if (draw) surface.DrawText(m_left, m_y, subtitle, TextAlign::Left, TextEdge::Top);
        // The subtitle is followed by one and a half times its height: 20 units take 50 in all.
        // Without a subtitle, a blank line of the title's height follows the title instead.
        m_y += s + 3 * s / 2;
    } else if (!title.isEmpty()) {
        m_y += titleHeight;
    }
}

// Moves m_y by the same amount with and without drawing. With a font height of 40 the parts are 10
// above the text, 50 down to the rule and 80 below it, 140 in all; the form layout takes the last
// part from its own fonts.
void CLstBase::PrintPageHeader(IPrintSurface& surface, bool draw) {
    const int h = FontHeight(surface, FontHeader);
    m_y += h / 4;
    if (draw) {
        const auto header = [&](const QString& text, int x, TextAlign align) {
            if (!text.isEmpty()) surface.DrawText(x, m_y, ReplaceTokens(text), align, TextEdge::Top);
        };
        header(m_source->GetHeaderLeft(), m_left, TextAlign::Left);
        header(m_source->GetHeaderCenter(), (m_left + m_right) / 2, TextAlign::Center);
        header(m_source->GetHeaderRight(), m_right, TextAlign::Right);
    }
    m_y += 5 * h / 4;
    if (draw) DrawRule(surface, 2);
    m_y += m_layout == 1 ? 2 * std::max(m_columnTitleHeight, m_lineTextHeight) : 2 * h;
}

void CLstBase::PrintColumnTitles(IPrintSurface& surface, bool draw) {
    SelectFont(surface, FontColumnTitles);
    // Each line of the layout gets one line of titles, also when it has no fields.
    const int h = m_lines.empty() ? 0 : surface.TextExtent(QStringLiteral("Aq")).height();
    for (const CNodeLine& line : m_lines) {
        if (draw) {
            for (const CNodeField& field : line.fields)
                DrawTabbedText(surface, field.heading, field.startDevice, field.widthDevice, m_y, true);
        }
        m_y += h;
    }
    m_y += h / 4;
    if (draw) DrawRule(surface, 2);
    m_y += h / 4;
}

// Prints one record, which may take several layout lines. The fields of a line start at the same
// height, and the tallest sets where the next line begins. A field that prints nothing leaves
// fieldBottom at m_y and takes no room.
void CLstBase::PrintTableRow(IPrintSurface& surface, bool draw) {
    const EFont font = m_source->UseEmphasisFont() ? FontEmphasis : FontLines;
    m_lineHeight = FontHeight(surface, font);
    const bool wrap = !m_source->IsSingleLineText();
    for (const CNodeLine& line : m_lines) {
        int bottom = m_y;
        for (const CNodeField& field : line.fields) {
            int fieldBottom = m_y;
            // Kind 0 prints a picture for type 255 and text otherwise; kind 1 prints text if
            // FirstFieldValue finds a value; kind 2 prints a non-empty text without wrapping.
            if (field.kind == 0) {
                if (field.type == 255) {
                    fieldBottom = DrawPicture(surface, field.startDevice, field.widthDevice, draw);
                } else {
                    fieldBottom = DrawWrappedText(surface, m_source->GetFieldText(field.type),
                                                  field.startDevice, field.widthDevice, wrap, draw);
                }
            } else if (field.kind == 1) {
                if (m_source->FirstFieldValue(field.type))
                    fieldBottom = DrawWrappedText(surface, m_source->GetFieldText(field.type),
                                                  field.startDevice, field.widthDevice, wrap, draw);
            } else if (field.kind == 2) {
                const QString text = m_source->GetFieldText(field.type);
                if (!text.isEmpty())
                    fieldBottom =
                        DrawTabbedText(surface, text, field.startDevice, field.widthDevice, m_y, draw);
            }
            bottom = std::max(bottom, fieldBottom);
        }
        m_y = bottom;
    }
    if (m_source->HasSeparatorLine()) {
        m_y += m_lineHeight / 4;
        if (draw) DrawRule(surface, 1);
    }
    m_y += m_lineHeight / 4;
}

// Handles one row of the grid in three ways: draw prints the pictures and moves through the
// records, commit alone moves without printing, and neither just adds the height. The row stops
// early when the records end, so five records at three per row give rows of three and two.
void CLstBase::PrintPictureRow(IPrintSurface& surface, bool draw, bool commit) {
    const EFont font = m_source->UseEmphasisFont() ? FontEmphasis : FontLines;
    const int t = FontHeight(surface, font);
    const int perRow = std::max<int>(1, static_cast<qint16>(m_source->GetImagesPerRow()));
    const int c = m_cellWidth;
    if (draw) {
        for (int i = 0; i < perRow && !m_finished; ++i) {
            const int cellLeft = m_left + i * (c + m_gridGap);
            const QImage picture = LoadPicture();
            if (!picture.isNull() && picture.width() > 0 && picture.height() > 0) {
                const qint64 w = picture.width();
                const qint64 h = picture.height();
                QRect target;
                // The longer side fills the cell, and the other keeps the proportion. In a cell of
                // 600, a 300 by 200 picture becomes 600 by 400 and stands at the cell's bottom,
                // close to its caption; a 200 by 300 one becomes 400 by 600 and is centred with
                // 100 on each side.
                if (w > h) {
                    const int height = static_cast<int>(c * h / w);
                    target = QRect(cellLeft, m_y + c - height, c, height);
                } else {
                    const int width = static_cast<int>(c * w / h);
                    target = QRect(cellLeft + (c - width) / 2, m_y, width, c);
                }
                surface.DrawImage(target, picture);
            }
            surface.DrawText(cellLeft + c / 2, m_y + c + t / 4, m_source->GetPictureCaption(),
                             TextAlign::Center, TextEdge::Top);
            // Only after picture and caption are out, since both are taken from the current
            // record.
            m_finished = !m_source->NextRecord();
        }
    } else if (commit) {
        for (int i = 0; i < perRow && !m_finished; ++i) m_finished = !m_source->NextRecord();
    }
    m_y += c + 2 * t;
}

// Places the footer from the bottom margin upwards and sets m_contentBottom even when not drawing.
// With a font height of 40, m_y for the rule is 50 above the bottom margin and the records end 120
// above it.
void CLstBase::PrintFooter(IPrintSurface& surface, bool draw) {
    const int f = FontHeight(surface, FontFooter);
    m_y = m_bottom;
    const auto footer = [&](const QString& text, int x, TextAlign align) {
        // A text that contains the bitmap token is left out as a whole. The token is tested for
        // being empty first, because every text contains an empty string.
        if (text.isEmpty() || (!m_tokens.bitmap.isEmpty() && text.contains(m_tokens.bitmap))) return;
        if (draw) surface.DrawText(x, m_bottom, ReplaceTokens(text), align, TextEdge::Bottom);
    };
    footer(m_source->GetFooterLeft(), m_left, TextAlign::Left);
    footer(m_source->GetFooterCenter(), (m_left + m_right) / 2, TextAlign::Center);
    footer(m_source->GetFooterRight(), m_right, TextAlign::Right);
    m_y = m_bottom - 5 * f / 4;
    m_contentBottom = m_bottom - 3 * f;
    if (draw) DrawRule(surface, 2);
}

}  // namespace zv
