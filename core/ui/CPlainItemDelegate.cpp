/*
 * Paints an item itself when it is a single line of text that fits and the style is known to draw
 * items the common way; otherwise the prepared option goes to the style. The choice falls in two
 * stages: features, text and style are tested before any layout, the width after it. The layout
 * that was measured is also the one drawn, between the item's panel and its focus frame.
 */
#include "CPlainItemDelegate.h"

#include <QApplication>
#include <QPainter>
#include <QProxyStyle>
#include <QStyle>
#include <QTextLayout>
#include <QTextOption>
#include <QtMath>
#include <algorithm>
#include <cstring>

#include "CLookStyle.h"

namespace zv {

namespace {

// The factory styles whose items the common style draws, under any proxy styles that leave the item
// drawing to them.
bool DrawsItemsAsCommonStyle(const QStyle* style) {
    // Any other proxy style may draw items differently, so it ends the search. CLookStyle declares
    // no Q_OBJECT, hence the dynamic_cast.
    while (const auto* proxy = qobject_cast<const QProxyStyle*>(style)) {
        if (!dynamic_cast<const CLookStyle*>(proxy)) return false;
        style = proxy->baseStyle();
    }
    // The exact class name is compared, so a style derived from one of these under its own name
    // does not pass.
    const char* kind = style->metaObject()->className();
    return std::strcmp(kind, "QFusionStyle") == 0 || std::strcmp(kind, "QWindowsStyle") == 0;
}

// Text that a one-line layout shows as it is: no line or paragraph breaks, no control characters.
bool IsOneLine(const QString& text) {
    return std::none_of(text.begin(), text.end(), [](QChar c) {
        return c.unicode() < 0x20 || c == QChar::LineSeparator || c == QChar::ParagraphSeparator ||
               c.unicode() == 0x7F;
    });
}

}  // namespace

void CPlainItemDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                               const QModelIndex& index) const {
    QStyleOptionViewItem opt = option;
    initStyleOption(&opt, index);
    const QWidget* widget = opt.widget;
    QStyle* style = widget ? widget->style() : QApplication::style();
    const auto plain = QStyleOptionViewItem::HasDisplay;
    // Apart from Alternate, HasDisplay must be the only feature: HasDisplay with WrapText, for
    // example, goes to the style.
    const bool simple = (opt.features & ~QStyleOptionViewItem::Alternate) == plain && opt.icon.isNull() &&
                        !(opt.state & QStyle::State_Editing) && !opt.text.isEmpty() && IsOneLine(opt.text) &&
                        DrawsItemsAsCommonStyle(style);
    if (!simple) {
        style->drawControl(QStyle::CE_ItemViewItem, &opt, painter, widget);
        return;
    }
    // Placed and laid out as the style does for text that fits: one line, in a text area as wide as the
    // text with its margins (or the whole item), centred in it by the line's height.
    QTextOption textOption;
    textOption.setWrapMode(QTextOption::ManualWrap);
    textOption.setTextDirection(opt.direction);
    textOption.setAlignment(QStyle::visualAlignment(opt.direction, opt.displayAlignment));
    QTextLayout layout(opt.text, opt.font);
    layout.setTextOption(textOption);
    // Keeps the shaped text after endLayout, so that drawing does not shape it again.
    layout.setCacheEnabled(true);
    layout.beginLayout();
    QTextLine line = layout.createLine();
    line.setLineWidth(opt.rect.width());
    const int margin = style->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, widget) + 1;
    // With a margin of 3, text 50.2 wide needs 51 + 6 = 57. In an item 40 wide it is cut to 40,
    // which leaves an area of 34, and the style draws the item instead.
    const QSize textSize(qCeil(line.naturalTextWidth()) + 2 * margin, qCeil(line.height()));
    const QRect textRect = opt.showDecorationSelected
                               ? opt.rect
                               : QStyle::alignedRect(opt.direction, opt.displayAlignment,
                                                     textSize.boundedTo(opt.rect.size()), opt.rect);
    const QRect area = textRect.adjusted(margin, 0, -margin, 0);
    // The first width served only to measure; alignment needs the final one, set before endLayout.
    line.setLineWidth(area.width());
    line.setPosition(QPointF(0, 0));
    const bool oneLine = !layout.createLine().isValid();
    layout.endLayout();
    if (!oneLine || line.naturalTextWidth() > area.width()) {
        style->drawControl(QStyle::CE_ItemViewItem, &opt, painter, widget);
        return;
    }
    // Only the top is used, as the line's own alignment places the text sideways within area.
    const QRect placed = QStyle::alignedRect(Qt::LayoutDirectionAuto, opt.displayAlignment,
                                             layout.boundingRect().size().toSize(), area);

    painter->save();
    // Setting a clip replaces the old one, so the caller's is intersected to keep painting inside
    // it.
    painter->setClipRegion(painter->hasClipping() ? painter->clipRegion() & opt.rect : QRegion(opt.rect));
    style->drawPrimitive(QStyle::PE_PanelItemViewItem, &opt, painter, widget);
    // Disabled takes precedence over inactive: only an enabled item in an inactive window gets the
    // Inactive colours.
    QPalette::ColorGroup group = opt.state & QStyle::State_Enabled ? QPalette::Normal : QPalette::Disabled;
    if (group == QPalette::Normal && !(opt.state & QStyle::State_Active)) group = QPalette::Inactive;
    painter->setPen(opt.palette.color(
        group, opt.state & QStyle::State_Selected ? QPalette::HighlightedText : QPalette::Text));
    layout.draw(painter, QPointF(area.x(), placed.top()));
    if (opt.state & QStyle::State_HasFocus) {
        QStyleOptionFocusRect focus;
        // Copies just the common part, such as state, rect and palette; focus keeps its own option
        // type.
        focus.QStyleOption::operator=(opt);
        focus.rect = style->subElementRect(QStyle::SE_ItemViewItemFocusRect, &opt, widget);
        // Without the keyboard flag a style may leave the focus frame out.
        focus.state |= QStyle::State_KeyboardFocusChange | QStyle::State_Item;
        const QPalette::ColorGroup focusGroup =
            opt.state & QStyle::State_Enabled ? QPalette::Normal : QPalette::Disabled;
        focus.backgroundColor = opt.palette.color(
            focusGroup, opt.state & QStyle::State_Selected ? QPalette::Highlight : QPalette::Window);
        style->drawPrimitive(QStyle::PE_FrameFocusRect, &focus, painter, widget);
    }
    painter->restore();
}

}  // namespace zv
