/*
 * Shows a model as a grid of equal cells whose places are computed from the row number, the grid
 * size and the viewport width, with no stored layout. Columns, CellOf and RowsIn hold that
 * arithmetic in content coordinates; hit testing, scrolling, selection and painting build on it
 * and use the scroll offsets to convert to and from viewport coordinates. Several overrides
 * therefore call QAbstractItemView directly, past QListView. The scroll bar's value is the
 * content's y in pixels and its range is set in updateGeometries, so a change of count, width or
 * grid size has to reach that method.
 */
#include "CTileGridView.h"

#include <QPaintEvent>
#include <QPainter>
#include <QScrollBar>
#include <algorithm>
#include <limits>

namespace zv {

CTileGridView::CTileGridView(QWidget* parent) : QListView(parent) {
    setViewMode(QListView::ListMode);
    setFlow(QListView::LeftToRight);
    setWrapping(true);
    // Scrolling by pixel fits verticalOffset, which reads the bar's value as pixels rather than
    // items.
    setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
}

void CTileGridView::initViewItemOption(QStyleOptionViewItem* option) const {
    QListView::initViewItemOption(option);
    option->showDecorationSelected = false;
    option->decorationPosition = QStyleOptionViewItem::Top;
    option->displayAlignment = Qt::AlignCenter;
}

int CTileGridView::Count() const {
    return model() ? model()->rowCount(rootIndex()) : 0;
}

// At least 1, even for a viewport narrower than a tile, since callers divide by it. A viewport of
// 350 with tiles 110 wide gives 3 columns and leaves 20 pixels unused on the right.
int CTileGridView::Columns() const {
    const int width = gridSize().width();
    return width > 0 ? std::max(1, viewport()->width() / width) : 1;
}

QRect CTileGridView::CellOf(int row) const {
    if (row < 0 || row >= Count()) return {};
    const int columns = Columns();
    const QSize grid = gridSize();
    return {QPoint(row % columns * grid.width(), row / columns * grid.height()), grid};
}

std::pair<int, int> CTileGridView::RowsIn(const QRect& content) const {
    const QSize grid = gridSize();
    const int count = Count();
    if (count == 0 || content.isEmpty() || grid.isEmpty() || content.bottom() < 0) return {0, -1};
    const int columns = Columns();
    const int firstLine = std::max(0, content.top() / grid.height());
    const int lastLine = content.bottom() / grid.height();
    const qint64 first = static_cast<qint64>(firstLine) * columns;
    const qint64 last = std::min<qint64>(count - 1, (static_cast<qint64>(lastLine) + 1) * columns - 1);
    return {static_cast<int>(std::min<qint64>(first, count)), static_cast<int>(last)};
}

QRect CTileGridView::visualRect(const QModelIndex& index) const {
    if (!index.isValid() || index.parent() != rootIndex() || index.column() != modelColumn()) return {};
    const QRect cell = CellOf(index.row());
    return cell.isValid() ? cell.translated(-horizontalOffset(), -verticalOffset()) : QRect();
}

QModelIndex CTileGridView::indexAt(const QPoint& point) const {
    const QSize grid = gridSize();
    if (!model() || grid.isEmpty()) return {};
    const QPoint content = point + QPoint(horizontalOffset(), verticalOffset());
    // Tested before dividing: -5 / 110 is 0 and would hit the first column.
    if (content.x() < 0 || content.y() < 0) return {};
    const int column = content.x() / grid.width();
    const int columns = Columns();
    // The strip to the right of the last column belongs to no tile; without this test it would
    // yield a tile of the next line.
    if (column >= columns) return {};
    const qint64 row = static_cast<qint64>(content.y() / grid.height()) * columns + column;
    if (row >= Count()) return {};
    return model()->index(static_cast<int>(row), modelColumn(), rootIndex());
}

void CTileGridView::scrollTo(const QModelIndex& index, ScrollHint hint) {
    const QRect cell = CellOf(index.isValid() ? index.row() : -1);
    if (cell.isEmpty()) return;
    QScrollBar* bar = verticalScrollBar();
    const int top = bar->value();
    const int height = viewport()->height();
    int value = top;
    switch (hint) {
        case PositionAtTop:
            value = cell.top();
            break;
        case PositionAtBottom:
            value = cell.bottom() + 1 - height;
            break;
        case PositionAtCenter:
            value = cell.center().y() - height / 2;
            break;
        case EnsureVisible:
            // Scrolls only as far as needed. A cell from y 260 to 389 in a viewport of height 200
            // scrolled to 0 gives 190; at height 100 the minimum picks 260, so a cell taller than
            // the viewport shows its top.
            if (cell.top() < top)
                value = cell.top();
            else if (cell.bottom() + 1 > top + height)
                value = std::min(cell.top(), cell.bottom() + 1 - height);
            break;
    }
    bar->setValue(value);
}

void CTileGridView::doItemsLayout() {
    // Nothing to place: only the scroll range follows the count and the width. The list view's own pass
    // would place every tile.
    QAbstractItemView::doItemsLayout();  // NOLINT(bugprone-parent-virtual-call): skips that pass
}

QModelIndex CTileGridView::moveCursor(CursorAction cursorAction, Qt::KeyboardModifiers /*modifiers*/) {
    const int count = Count();
    if (count == 0) return {};
    const QModelIndex current = currentIndex();
    if (!current.isValid()) return model()->index(0, modelColumn(), rootIndex());
    const int row = current.row();
    const int columns = Columns();
    // Whole lines that fit, at least one: 400 / 130 gives 3 lines, so 9 rows with 3 columns.
    const int pageLines = std::max(1, viewport()->height() / std::max(1, gridSize().height()));
    int target = row;
    switch (cursorAction) {
        case MoveLeft:
            // A row's end is an edge: the cursor does not wrap to the line before or after.
            if (row % columns > 0) target = row - 1;
            break;
        case MoveRight:
            if (row % columns < columns - 1 && row + 1 < count) target = row + 1;
            break;
        case MovePrevious:
            target = std::max(0, row - 1);
            break;
        case MoveNext:
            target = std::min(count - 1, row + 1);
            break;
        case MoveUp:
            if (row >= columns) target = row - columns;
            break;
        case MoveDown:
            // Down stays put when no tile lies below: with 8 rows in 3 columns, row 4 leads to 7
            // but row 5 stays. Page down goes to the last row instead.
            if (static_cast<qint64>(row) + columns < count) target = row + columns;
            break;
        case MovePageUp:
            target = static_cast<int>(std::max<qint64>(0, row - static_cast<qint64>(pageLines) * columns));
            break;
        case MovePageDown:
            target =
                static_cast<int>(std::min<qint64>(count - 1, row + static_cast<qint64>(pageLines) * columns));
            break;
        case MoveHome:
            target = 0;
            break;
        case MoveEnd:
            target = count - 1;
            break;
    }
    return model()->index(target, modelColumn(), rootIndex());
}

void CTileGridView::setSelection(const QRect& rect, QItemSelectionModel::SelectionFlags command) {
    if (!selectionModel()) return;
    QItemSelection selection;
    const QSize grid = gridSize();
    // Clipping to the area of the columns keeps negative values out of the divisions below and
    // drops the strip beside the tiles.
    const QRect content = rect.normalized().translated(horizontalOffset(), verticalOffset()) &
                          QRect(0, 0, Columns() * grid.width(), std::numeric_limits<int>::max());
    const int count = Count();
    if (count > 0 && !content.isEmpty() && !grid.isEmpty()) {
        const int columns = Columns();
        const int firstColumn = content.left() / grid.width();
        const int lastColumn = std::min(columns - 1, content.right() / grid.width());
        for (qint64 line = content.top() / grid.height(); line <= content.bottom() / grid.height(); ++line) {
            const qint64 first = line * columns + firstColumn;
            if (first >= count) break;
            const qint64 last = std::min<qint64>(count - 1, line * columns + lastColumn);
            selection.select(model()->index(static_cast<int>(first), modelColumn(), rootIndex()),
                             model()->index(static_cast<int>(last), modelColumn(), rootIndex()));
        }
    }
    // Passed on even when empty, so that a command with the clear flag still clears the selection
    // when no tile is hit.
    selectionModel()->select(selection, command);
}

QRegion CTileGridView::visualRegionForSelection(const QItemSelection& selection) const {
    // Only the tiles on screen matter for repainting; a range may span a million rows.
    const auto [shownFirst, shownLast] =
        RowsIn(viewport()->rect().translated(horizontalOffset(), verticalOffset()));
    QRegion region;
    for (const QItemSelectionRange& range : selection) {
        if (range.parent() != rootIndex()) continue;
        const int first = std::max(range.top(), shownFirst);
        const int last = std::min(range.bottom(), shownLast);
        for (int row = first; row <= last; ++row)
            region += visualRect(model()->index(row, modelColumn(), rootIndex()));
    }
    return region;
}

int CTileGridView::horizontalOffset() const {
    return 0;
}

int CTileGridView::verticalOffset() const {
    return verticalScrollBar()->value();
}

void CTileGridView::updateGeometries() {
    const QSize grid = gridSize();
    const int columns = Columns();
    // Rounds up for a part-filled last line: 8 rows in 3 columns make 3 lines, 390 pixels at a
    // height of 130, and a viewport of 300 then leaves a range of 0 to 90.
    const qint64 lines = (static_cast<qint64>(Count()) + columns - 1) / columns;
    const qint64 height = lines * std::max(0, grid.height());
    const int viewportHeight = viewport()->height();
    QScrollBar* bar = verticalScrollBar();
    bar->setSingleStep(std::max(1, grid.height() / 3));
    bar->setPageStep(viewportHeight);
    bar->setRange(
        0, static_cast<int>(std::clamp<qint64>(height - viewportHeight, 0, std::numeric_limits<int>::max())));
    horizontalScrollBar()->setRange(0, 0);
    // The list view's ranges come from its own layout, which this view does not keep.
    QAbstractItemView::updateGeometries();  // NOLINT(bugprone-parent-virtual-call): skips them
}

void CTileGridView::scrollContentsBy(int dx, int dy) {
    // The list view moves its pixels only along the layout this view does not keep, so a scroll would
    // leave the old tiles standing: the viewport moves and repaints the uncovered strip itself.
    QAbstractItemView::scrollContentsBy(dx, dy);  // NOLINT(bugprone-parent-virtual-call): skips that
}

void CTileGridView::resizeEvent(QResizeEvent* event) {
    // Another width wraps the tiles anew; their places follow from it at once, with no delayed layout.
    QAbstractItemView::resizeEvent(event);  // NOLINT(bugprone-parent-virtual-call): skips the delay
    // The whole viewport is repainted, as a new column count can move tiles anywhere in it.
    viewport()->update();
}

void CTileGridView::paintEvent(QPaintEvent* event) {
    if (!model()) return;
    QStyleOptionViewItem option;
    initViewItemOption(&option);
    QPainter painter(viewport());
    const QModelIndex current = currentIndex();
    const bool focus = (hasFocus() || viewport()->hasFocus()) && current.isValid();
    const QModelIndex hover =
        viewport()->underMouse() ? indexAt(viewport()->mapFromGlobal(QCursor::pos())) : QModelIndex();
    const QStyle::State base = option.state;
    const bool enabled = isEnabled();
    const auto [first, last] = RowsIn(event->rect().translated(horizontalOffset(), verticalOffset()));
    for (int row = first; row <= last; ++row) {
        const QModelIndex index = model()->index(row, modelColumn(), rootIndex());
        option.rect = visualRect(index);
        // RowsIn yields whole lines, so tiles beside the exposed area are left out here.
        if (!option.rect.intersects(event->rect())) continue;
        // Each tile starts from the base state, so the selected flag of the previous one does not
        // carry over.
        option.state = base;
        if (selectionModel() && selectionModel()->isSelected(index)) option.state |= QStyle::State_Selected;
        const bool itemEnabled = enabled && (model()->flags(index) & Qt::ItemIsEnabled);
        option.state.setFlag(QStyle::State_Enabled, itemEnabled);
        option.palette.setCurrentColorGroup(itemEnabled ? QPalette::Normal : QPalette::Disabled);
        option.state.setFlag(QStyle::State_HasFocus, focus && index == current);
        option.state.setFlag(QStyle::State_MouseOver, index == hover);
        itemDelegateForIndex(index)->paint(&painter, option, index);
    }
}

}  // namespace zv
