/*
 * Paints list cells without the style's full item layout and measures how wide such a cell must
 * be. Painting lets the style draw the background, then puts one line of text over it, then the
 * focus frame. Both paths share the glyph layout object and the same side margin, so a measured
 * width matches what is painted. The mutable members are caches that const methods refill, which
 * relies on painting and measuring staying on one thread.
 */
#include "CPictureCellDelegate.h"

#include <QApplication>
#include <QPainter>
#include <QStyle>
#include <cmath>
#include <limits>

namespace zv {

void CPictureCellDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                                 const QModelIndex& index) const {
    const QWidget* widget = option.widget;
    QStyle* style = widget ? widget->style() : QApplication::style();
    // Background, selection and alternate rows as the style draws them for an item view.
    style->drawPrimitive(QStyle::PE_PanelItemViewItem, &option, painter, widget);
    // A disabled cell keeps the Disabled colours even in an inactive window; just an enabled one
    // changes to Inactive.
    QPalette::ColorGroup group = option.state & QStyle::State_Enabled ? QPalette::Normal : QPalette::Disabled;
    if (group == QPalette::Normal && !(option.state & QStyle::State_Active)) group = QPalette::Inactive;
    const QString text = index.data(Qt::DisplayRole).toString();
    if (!text.isEmpty()) {
        const int margin = style->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, widget) + 1;
        const QRect area = option.rect.adjusted(margin, 0, -margin, 0);
        // Measured again when the font metrics differ from the last cell's; the empty optional
        // makes the first cell fill the cache.
        if (!m_metrics || !(*m_metrics == option.fontMetrics)) {
            m_metrics = option.fontMetrics;
            m_height = m_metrics->height();
            m_ascent = m_metrics->ascent();
        }
        // Centres the line's height, then goes down by the ascent: top 100, cell height 20, text
        // height 14 and ascent 11 give 100 + 3 + 11 = 114.
        const int baseLine = area.top() + (area.height() - m_height) / 2 + m_ascent;
        const QPen pen = painter->pen();
        // The pen of the last colour is kept: a list draws its cells in one or two colours.
        const QColor colour = option.palette.color(
            group, option.state & QStyle::State_Selected ? QPalette::HighlightedText : QPalette::Text);
        if (m_pen.color() != colour) m_pen = QPen(colour.isValid() ? colour : QColor(Qt::black));
        painter->setPen(m_pen);
        DrawText(painter, option, area, baseLine, text);
        // The glyph path of DrawText does not save the painter unless it clips, so the pen is put
        // back here.
        painter->setPen(pen);
    }
    if (option.state & QStyle::State_HasFocus) {
        QStyleOptionFocusRect focus;
        focus.QStyleOption::operator=(option);
        focus.backgroundColor = option.palette.color(
            group, option.state & QStyle::State_Selected ? QPalette::Highlight : QPalette::Window);
        style->drawPrimitive(QStyle::PE_FrameFocusRect, &focus, painter, widget);
    }
}

int CPictureCellDelegate::TextWidth(const QStyleOptionViewItem& option, const QString& text) const {
    const QWidget* widget = option.widget;
    const QStyle* style = widget ? widget->style() : QApplication::style();
    const int margin = style->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, widget) + 1;
    // The unlimited width keeps the layout from eliding. Text that the glyph layout refuses is
    // measured by the font metrics, as DrawText falls back too.
    const qreal width = m_line.Layout(option.font, text, std::numeric_limits<qreal>::max())
                            ? m_line.Width()
                            : option.fontMetrics.horizontalAdvance(text);
    // Rounded up so that a fraction does not cause eliding: 80.2 with a margin of 3 gives 81 + 6 =
    // 87.
    return static_cast<int>(std::ceil(width)) + 2 * margin;
}

void CPictureCellDelegate::DrawText(QPainter* painter, const QStyleOptionViewItem& option, const QRect& area,
                                    int baseLine, const QString& text) const {
    const bool rightToLeft = option.direction == Qt::RightToLeft;
    // Plain Latin text as glyphs at once; the cell is clipped only when not even the ellipsis fits.
    if (m_line.Layout(option.font, text, area.width())) {
        const qreal width = m_line.Width();
        // QRect::right() is the last pixel inside, hence the 1: left 10 and width 100 give 109, so
        // text 30 wide starts at 80.
        const qreal x = rightToLeft ? area.right() + 1 - width : area.left();
        const bool clip = width > area.width();
        if (clip) {
            painter->save();
            painter->setClipRect(area, Qt::IntersectClip);
        }
        painter->drawGlyphRun(QPointF(x, baseLine), m_line.Run());
        if (clip) painter->restore();
        return;
    }
    // Other text through the full text layout, one line at its base line.
    const QFontMetrics& metrics = option.fontMetrics;
    // The cheap upper bound comes first: 10 characters of at most 20 pixels fit into 200 without
    // being measured.
    const bool fits = text.size() * static_cast<qsizetype>(metrics.maxWidth()) <= area.width() ||
                      metrics.horizontalAdvance(text) <= area.width();
    const QString shown = fits ? text : metrics.elidedText(text, Qt::ElideRight, area.width());
    const int x = rightToLeft ? area.right() + 1 - metrics.horizontalAdvance(shown) : area.left();
    painter->save();
    painter->setFont(option.font);
    painter->setClipRect(area, Qt::IntersectClip);
    painter->drawText(QPoint(x, baseLine), shown);
    painter->restore();
}

}  // namespace zv
