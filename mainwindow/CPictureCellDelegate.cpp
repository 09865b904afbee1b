#include "CPictureCellDelegate.h"

#include <QApplication>
#include <QPainter>
#include <QStyle>

namespace zv {

void CPictureCellDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                                 const QModelIndex& index) const {
    const QWidget* widget = option.widget;
    QStyle* style = widget ? widget->style() : QApplication::style();
    // Background, selection and alternate rows as the style draws them for an item view.
    style->drawPrimitive(QStyle::PE_PanelItemViewItem, &option, painter, widget);
    QPalette::ColorGroup group = option.state & QStyle::State_Enabled ? QPalette::Normal : QPalette::Disabled;
    if (group == QPalette::Normal && !(option.state & QStyle::State_Active)) group = QPalette::Inactive;
    const QString text = index.data(Qt::DisplayRole).toString();
    if (!text.isEmpty()) {
        const int margin = style->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, widget) + 1;
        const QRect area = option.rect.adjusted(margin, 0, -margin, 0);
        const QFontMetrics& metrics = option.fontMetrics;
        // A text that fits even in the widest characters needs no measuring.
        const bool fits = text.size() * static_cast<qsizetype>(metrics.maxWidth()) <= area.width() ||
                          metrics.horizontalAdvance(text) <= area.width();
        const QString shown = fits ? text : metrics.elidedText(text, Qt::ElideRight, area.width());
        // One line at its base line: no text layout per cell.
        const int x = option.direction == Qt::RightToLeft
                          ? area.right() + 1 - metrics.horizontalAdvance(shown)
                          : area.left();
        const int baseLine = area.top() + (area.height() - metrics.height()) / 2 + metrics.ascent();
        painter->save();
        painter->setFont(option.font);
        painter->setPen(option.palette.color(
            group, option.state & QStyle::State_Selected ? QPalette::HighlightedText : QPalette::Text));
        painter->setClipRect(area, Qt::IntersectClip);
        painter->drawText(QPoint(x, baseLine), shown);
        painter->restore();
    }
    if (option.state & QStyle::State_HasFocus) {
        QStyleOptionFocusRect focus;
        focus.QStyleOption::operator=(option);
        focus.backgroundColor = option.palette.color(
            group, option.state & QStyle::State_Selected ? QPalette::Highlight : QPalette::Window);
        style->drawPrimitive(QStyle::PE_FrameFocusRect, &focus, painter, widget);
    }
}

}  // namespace zv
