#pragma once
#include <QTableView>

namespace zv {

// A report list over a table model, as the lists of the program behave: whole rows are selected, Tab
// leaves the list, Home and End go to the first and last row, and the header shows the arrow of the
// column the owner sorts by; Ctrl+Home and Ctrl+End select the row they reach (a click on a header changes it
// only through the owner).
class CReportView : public QTableView {
    Q_OBJECT
  public:
    explicit CReportView(QWidget* parent = nullptr);

    // Shows the sort arrow on the column at section; -1 shows none.
    void SetSortIndicator(int section, bool ascending);

  protected:
    QModelIndex moveCursor(CursorAction cursorAction, Qt::KeyboardModifiers modifiers) override;
    QItemSelectionModel::SelectionFlags selectionCommand(const QModelIndex& index,
                                                         const QEvent* event = nullptr) const override;

  private:
    void ShowSortIndicator();

    int m_sortSection = -1;
    bool m_sortAscending = true;
};

}  // namespace zv
