#pragma once
#include <QListView>

namespace zv {

// The light table's tiles in rows that wrap, drawn as the icon mode draws them (the picture above its
// centred caption). Every tile has the grid's size, so a tile's place follows from its row alone: the view
// keeps no per-tile layout and paints only the tiles on screen. A QListView lays out every tile in one
// step, a tenth of a second for a million.
class CTileGridView : public QListView {
    Q_OBJECT
  public:
    explicit CTileGridView(QWidget* parent = nullptr);

    // Tiles per grid row at the viewport's width, at least one.
    int Columns() const;
    // The tile's cell in content coordinates (not scrolled); empty for a row outside the model.
    QRect CellOf(int row) const;

    QRect visualRect(const QModelIndex& index) const override;
    QModelIndex indexAt(const QPoint& point) const override;
    void scrollTo(const QModelIndex& index, ScrollHint hint = EnsureVisible) override;
    void doItemsLayout() override;

  protected:
    void initViewItemOption(QStyleOptionViewItem* option) const override;
    QModelIndex moveCursor(CursorAction cursorAction, Qt::KeyboardModifiers modifiers) override;
    void setSelection(const QRect& rect, QItemSelectionModel::SelectionFlags command) override;
    QRegion visualRegionForSelection(const QItemSelection& selection) const override;
    int horizontalOffset() const override;
    int verticalOffset() const override;
    void updateGeometries() override;
    void scrollContentsBy(int dx, int dy) override;
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

  private:
    int Count() const;
    // The first and last row whose cells meet the content rectangle; first > last when none does.
    std::pair<int, int> RowsIn(const QRect& content) const;
};

}  // namespace zv
