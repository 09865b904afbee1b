#pragma once
#include <QFontMetrics>
#include <QPen>
#include <QStyledItemDelegate>
#include <optional>

#include "CGlyphLine.h"

namespace zv {

// Draws a cell of the picture list as one line of plain text, elided on the right: the list's cells have no
// icons, check boxes, fonts or colours of their own, so the style's full item layout is not needed for each
// cell of a list that is redrawn on every jump.
class CPictureCellDelegate : public QStyledItemDelegate {
    Q_OBJECT
  public:
    using QStyledItemDelegate::QStyledItemDelegate;

    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override;
    // The width a cell needs to show text whole, its margins included; without the style's full item
    // layout, so that the columns of a list can be fitted to its rows at once.
    int TextWidth(const QStyleOptionViewItem& option, const QString& text) const;

  private:
    // Draws text in area at the base line; elided to the area's width.
    void DrawText(QPainter* painter, const QStyleOptionViewItem& option, const QRect& area, int baseLine,
                  const QString& text) const;

    mutable CGlyphLine m_line;  // glyphs of the font, looked up once
    // The height and ascent of the last font metrics, which every cell asks for.
    mutable std::optional<QFontMetrics> m_metrics;
    mutable int m_height = 0;
    mutable int m_ascent = 0;
    mutable QPen m_pen;  // a solid pen of the last text colour
};

}  // namespace zv
