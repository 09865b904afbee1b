#include "CReportView.h"

#include <QHeaderView>
#include <QKeyEvent>

#include "CReportHeader.h"

namespace zv {

CReportView::CReportView(QWidget* parent) : QTableView(parent) {
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setTabKeyNavigation(false);
    setHorizontalHeader(new CReportHeader(this));
    // The header turns its arrow on a click by itself; the owner decides whether the sort changes.
    connect(horizontalHeader(), &QHeaderView::sectionClicked, this, &CReportView::ShowSortIndicator);
    ShowSortIndicator();
}

void CReportView::SetSortIndicator(int section, bool ascending) {
    m_sortSection = section;
    m_sortAscending = ascending;
    ShowSortIndicator();
}

void CReportView::ShowSortIndicator() {
    QHeaderView* header = horizontalHeader();
    header->setSortIndicatorShown(m_sortSection >= 0);
    header->setSortIndicator(m_sortSection, m_sortAscending ? Qt::AscendingOrder : Qt::DescendingOrder);
}

QModelIndex CReportView::moveCursor(CursorAction cursorAction, Qt::KeyboardModifiers modifiers) {
    // A table view moves Home and End along the row; a list goes to its first and last row.
    if ((cursorAction == MoveHome || cursorAction == MoveEnd) && model() && model()->rowCount() > 0) {
        const int column = qMax(0, currentIndex().column());
        const int row = cursorAction == MoveHome ? 0 : model()->rowCount() - 1;
        return model()->index(row, column, rootIndex());
    }
    return QTableView::moveCursor(cursorAction, modifiers);
}

QItemSelectionModel::SelectionFlags CReportView::selectionCommand(const QModelIndex& index,
                                                                  const QEvent* event) const {
    // A table moves only its focus on Ctrl+Home and Ctrl+End; the owner shows the selected row, so the
    // row reached is selected.
    if (event && event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<const QKeyEvent*>(event);
        if ((key->modifiers() & Qt::ControlModifier) &&
            (key->key() == Qt::Key_Home || key->key() == Qt::Key_End))
            return QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows;
    }
    return QTableView::selectionCommand(index, event);
}

}  // namespace zv
