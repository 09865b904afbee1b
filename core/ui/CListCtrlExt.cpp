/*
 * Implements a flat list on a tree widget, where each top-level item is a row and its record
 * number is item data on column 0. A delegate paints the cells and asks the list for the column
 * alignment and the shortened text. The selection helpers distinguish the selected rows from the
 * single current row, and several methods have to keep the two in step. Row numbers are positions,
 * so they shift when a row is inserted above; the item data is what identifies a record.
 */
#include "CListCtrlExt.h"

#include <QHeaderView>
#include <QKeyEvent>
#include <QPainter>
#include <QStyledItemDelegate>

#include "CCtrlItem.h"
#include "HelpTopic.h"
#include "UserMessages.h"

namespace zv {
namespace {

// Draws each cell with the list's own shortening rule and column alignment.
class CCellDelegate : public QStyledItemDelegate {
  public:
    explicit CCellDelegate(CListCtrlExt* list) : QStyledItemDelegate(list), m_list(list) {}

    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override {
        const bool selected = option.state & QStyle::State_Selected;
        const QPalette& palette = option.palette;
        painter->save();
        painter->fillRect(option.rect, selected ? palette.highlight() : palette.base());
        painter->setPen(selected ? palette.highlightedText().color() : palette.text().color());
        painter->setFont(option.font);
        const QFontMetrics metrics(option.font);
        bool shortened = false;
        const QString text = CListCtrlExt::ShortenCellText(
            index.data(Qt::DisplayRole).toString(), option.rect.width(),
            [&metrics](const QString& t) { return metrics.horizontalAdvance(t); }, &shortened);
        // Shortened text ignores the column alignment, so that its beginning stays at the left
        // edge of the cell.
        const int align = shortened ? CListCtrlExt::kAlignLeft : m_list->GetColumnAlign(index.column());
        QRect area = option.rect.adjusted(2, 1, -2, 0);
        Qt::Alignment flags = Qt::AlignTop | Qt::AlignLeft;
        if (align == CListCtrlExt::kAlignRight) flags = Qt::AlignTop | Qt::AlignRight;
        if (align == CListCtrlExt::kAlignCenter) flags = Qt::AlignTop | Qt::AlignHCenter;
        painter->setClipRect(option.rect);
        painter->drawText(area, static_cast<int>(flags) | Qt::TextSingleLine, text);
        painter->restore();
    }

  private:
    // The list is also the delegate's parent and deletes it, so this pointer does not outlive the
    // list.
    CListCtrlExt* m_list;
};

}  // namespace

CListCtrlExt::CListCtrlExt(QWidget* parent) : QTreeWidget(parent) {
    setRootIsDecorated(false);
    setUniformRowHeights(true);
    setAllColumnsShowFocus(true);
    setSelectionMode(QAbstractItemView::ExtendedSelection);
    setItemDelegate(new CCellDelegate(this));
    header()->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(header(), &QHeaderView::customContextMenuRequested, this,
            [] { SendMainFrameNotice(UM_LIST_HEADER_RCLICK); });
}

void CListCtrlExt::SetColumnCount(short count) {
    m_columnCount = count;
    // Only ever widens the control. The stored count may be smaller than the real number of
    // columns, and it is the one SwapItems goes by.
    if (columnCount() < count) setColumnCount(count);
}

void CListCtrlExt::SetColumnAlign(int column, int align) {
    if (column >= 0 && column < kMaxAlignColumns) m_align[column] = align;
}

int CListCtrlExt::GetColumnAlign(int column) const {
    return column >= 0 && column < kMaxAlignColumns ? m_align[column] : kAlignLeft;
}

void CListCtrlExt::InsertColumn(int column, const QString& heading, int align, int width) {
    // Adds columns at the end when needed; an existing column is overwritten, not moved to the
    // right. The count kept by SetColumnCount is left alone.
    if (columnCount() <= column) setColumnCount(column + 1);
    QTreeWidgetItem* head = headerItem();
    head->setText(column, heading);
    head->setTextAlignment(column, align == kAlignRight
                                       ? Qt::AlignRight
                                       : (align == kAlignCenter ? Qt::AlignHCenter : Qt::AlignLeft));
    setColumnWidth(column, width);
    SetColumnAlign(column, align);
}

int CListCtrlExt::AddItem(int row, int column, const QString& text, int itemData) {
    if (column == 0) {
        // A row outside the list is clamped: row 5 in a list of 3 is inserted at index 3, and that
        // index is returned.
        const int at = qBound(0, row, topLevelItemCount());
        auto* item = new QTreeWidgetItem(QStringList{text});
        item->setData(0, CCtrlItem::kDataRole, itemData);
        insertTopLevelItem(at, item);
        return at;
    }
    // The row must have been inserted through column 0 first; for a missing row nothing happens,
    // and itemData is not used here.
    if (QTreeWidgetItem* item = topLevelItem(row)) item->setText(column, text);
    return -1;
}

int CListCtrlExt::GetItemData(int row) const {
    return CCtrlItem::ItemData(topLevelItem(row));
}

QString CListCtrlExt::GetItemText(int row, int column) const {
    const QTreeWidgetItem* item = topLevelItem(row);
    return item ? item->text(column) : QString();
}

// The items keep their places and exchange their contents, so pointers to them then show the other
// record. Text moves only in the columns below m_columnCount, so SetColumnCount must cover the
// columns in use. The result is 1 even when a row is missing or both are the same.
int CListCtrlExt::SwapItems(int a, int b) {
    QTreeWidgetItem* ia = topLevelItem(a);
    QTreeWidgetItem* ib = topLevelItem(b);
    if (!ia || !ib || a == b) return 1;
    const QVariant data = ia->data(0, CCtrlItem::kDataRole);
    ia->setData(0, CCtrlItem::kDataRole, ib->data(0, CCtrlItem::kDataRole));
    ib->setData(0, CCtrlItem::kDataRole, data);
    for (int c = 0; c < m_columnCount; ++c) {
        const QString text = ia->text(c);
        ia->setText(c, ib->text(c));
        ib->setText(c, text);
    }
    const bool selectedA = ia->isSelected();
    ia->setSelected(ib->isSelected());
    ib->setSelected(selectedA);
    QTreeWidgetItem* current = currentItem();
    QTreeWidgetItem* newCurrent = current == ia ? ib : (current == ib ? ia : nullptr);
    // NoUpdate moves the focus without touching the selection that was just exchanged.
    if (newCurrent) setCurrentItem(newCurrent, 0, QItemSelectionModel::NoUpdate);
    scrollToItem(ib, QAbstractItemView::EnsureVisible);
    return 1;
}

void CListCtrlExt::ScrollItemToRow(int row, int k) {
    // Row 10 with k = 3 puts row 7 at the top, which leaves row 10 three rows below it. Row 2 with
    // k = 3 has too few rows above and goes to the top itself.
    QTreeWidgetItem* top = topLevelItem(row >= k ? row - k : row);
    if (top) scrollToItem(top, QAbstractItemView::PositionAtTop);
}

int CListCtrlExt::GetSelectedItem() const {
    QTreeWidgetItem* current = currentItem();
    // The current row can be unselected, for example after DeselectItem moved nothing else into
    // focus; other rows may still be selected when this gives -1.
    return current && current->isSelected() ? indexOfTopLevelItem(current) : -1;
}

int CListCtrlExt::GetSelectedItemData() const {
    const int row = GetSelectedItem();
    return row < 0 ? -1 : GetItemData(row);
}

void CListCtrlExt::EnsureSelectedVisible() {
    const int row = GetSelectedItem();
    if (row >= 0) scrollToItem(topLevelItem(row), QAbstractItemView::EnsureVisible);
}

int CListCtrlExt::GetLastSelectedItem() const {
    for (int row = topLevelItemCount() - 1; row >= 0; --row) {
        if (topLevelItem(row)->isSelected()) return row;
    }
    return -1;
}

int CListCtrlExt::GetPrevSelectedItem(int row) const {
    // The search starts above row, so passing each result back in walks the selection upwards. A
    // row past the end is limited to the count: row 9 in a list of 5 starts at index 4.
    for (int r = qMin(row, topLevelItemCount()) - 1; r >= 0; --r) {
        if (topLevelItem(r)->isSelected()) return r;
    }
    return -1;
}

void CListCtrlExt::SelectItem(int row, bool exclusive) {
    QTreeWidgetItem* item = topLevelItem(row);
    if (!item) return;
    const auto command = (exclusive ? QItemSelectionModel::ClearAndSelect : QItemSelectionModel::Select) |
                         QItemSelectionModel::Rows;
    setCurrentItem(item, 0, command);
}

int CListCtrlExt::SelectItemByData(int value, bool exclusive) {
    // Cleared once up front, because an exclusive SelectItem in the loop would drop the earlier
    // matches. With no match the selection is still lost.
    if (exclusive) clearSelection();
    int last = -1;
    for (int row = 0; row < topLevelItemCount(); ++row) {
        if (GetItemData(row) != value) continue;
        SelectItem(row, false);
        last = row;
    }
    return last;
}

int CListCtrlExt::SelectAll() {
    // Each call also moves the focus, so the last row ends up as the current one.
    for (int row = 0; row < topLevelItemCount(); ++row) SelectItem(row, false);
    return 1;
}

void CListCtrlExt::DeselectItem(int row) {
    QTreeWidgetItem* item = topLevelItem(row);
    if (!item) return;
    item->setSelected(false);
    // Takes the focus away as well, with NoUpdate so that the other selected rows stay.
    // GetSelectedItem then gives -1 until another row becomes current.
    if (currentItem() == item)
        selectionModel()->setCurrentIndex(QModelIndex(), QItemSelectionModel::NoUpdate);
}

int CListCtrlExt::FindItemByPrefix(int column, const QString& text) const {
    // Every cell starts with an empty text, so without this check row 0 would be reported as a
    // match.
    if (text.isEmpty()) return -1;
    const QString wanted = text.toUpper();
    for (int row = 0; row < topLevelItemCount(); ++row) {
        if (topLevelItem(row)->text(column).toUpper().startsWith(wanted)) return row;
    }
    return -1;
}

QString CListCtrlExt::ShortenCellText(const QString& text, int width,
                                      const std::function<int(const QString&)>& measure, bool* shortened) {
    QString cell = text.left(kMaxCellText);
    const bool tooWide = measure(cell) > width;
    if (shortened) *shortened = tooWide;
    if (!tooWide) return cell;
    while (!cell.isEmpty() && measure(cell) > width) cell.chop(1);
    // The dots replace characters instead of being added: "abcde" becomes "ab...", "ab" becomes
    // "a.", and a single character stays as it is.
    for (qsizetype i = qMax<qsizetype>(1, cell.size() - 3); i < cell.size(); ++i) cell[i] = QLatin1Char('.');
    return cell;
}

void CListCtrlExt::keyPressEvent(QKeyEvent* event) {
    // Needs Ctrl alone, without further modifiers. The notice is sent once after all rows are
    // selected, and the key still goes on to the base class.
    if (event->key() == Qt::Key_A && event->modifiers() == Qt::ControlModifier) {
        SelectAll();
        SendMainFrameNotice(UM_PICTURE_SELECTION_CHANGED);
    }
    QTreeWidget::keyPressEvent(event);
}

}  // namespace zv
