#pragma once
#include <QStyledItemDelegate>

namespace zv {

// Draws the items of a list of plain one-line texts as the style draws them, with the text laid out once:
// the style lays out an item's text four times for one paint (to place it, to elide it, to lay it out
// and to draw it), and a picture's keyword lists show new items on every move. Items with an icon, a check
// box, wrapped, edited, elided or multi-line text, and styles that draw items their own way, are drawn by the
// style.
class CPlainItemDelegate : public QStyledItemDelegate {
  public:
    using QStyledItemDelegate::QStyledItemDelegate;

    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override;
};

}  // namespace zv
