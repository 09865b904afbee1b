#pragma once
#include <QSet>
#include <vector>

#include "CReportView.h"

namespace zv {

class CPictureCellDelegate;
class CPictureListModel;

// The picture list: a report view over CPictureListModel with the selection helpers of the program's list
// control. Ctrl+A selects every row and tells the main frame; a right click in the header asks it for
// the column chooser.
class CPictureListView : public CReportView {
    Q_OBJECT
  public:
    explicit CPictureListView(QWidget* parent = nullptr);

    void SetPictureModel(CPictureListModel* model);
    CPictureListModel* PictureModel() const { return m_model; }

    // The row that is both selected and current; -1 when none.
    int GetSelectedItem() const;
    // The item data (BI_Nr) of that row; -1 when none.
    int GetSelectedItemData() const;
    // Makes the row selected and current; with exclusive set every other row loses its selection.
    void SelectItem(int row, bool exclusive);
    void EnsureSelectedVisible();
    // Selected rows, top to bottom.
    std::vector<int> SelectedRows() const;
    int SelectedCount() const;
    // Column widths in pixels, in display order.
    std::vector<int> ColumnWidths() const;
    // With fit set, the columns but the last (which fills the rest) widen to the first rows of the next
    // query as soon as they are read; for a list whose widths were never saved.
    void FitColumnsAfterFetch(bool fit) { m_fitColumns = fit; }
    // Marks the rows of these pictures: those read already at once, the others as the running query
    // reaches them, until it ends, the user picks rows or another query starts.
    void MarkRecords(const std::vector<qint32>& recordNumbers);

  signals:
    // A navigation key (Page Up/Down, Home, End, Up, Down) was released, or a row was clicked.
    void SelectionStepped();
    // Another column header was clicked: its position among the shown columns.
    void HeaderClicked(int position);

  protected:
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void changeEvent(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    bool viewportEvent(QEvent* event) override;
    bool edit(const QModelIndex& index, EditTrigger trigger, QEvent* event) override;

  private:
    // Gives the vertical scroll bar the list's style with its still parts drawn once.
    void SetScrollBarStyle();
    // Gives the list a style like the application's that passes over empty item panels; the viewport,
    // which keeps the application's style, tells when that changes.
    void SetPanelStyle();
    // Widens the columns to the first rows only: a list of a million rows must not be measured at length.
    void FitColumns();
    // True when scrolling the row into view leaves none of the rows now in view in it.
    bool IsPageAway(int row) const;
    // Marks the rows first..last whose pictures wait to be marked.
    void MarkWaitingRows(int first, int last);

    CPictureListModel* m_model = nullptr;
    CPictureCellDelegate* m_delegate = nullptr;  // a child of the view
    bool m_fitColumns = false;
    QSet<qint32> m_waitingMarks;
    QStyle* m_scrollBarStyle = nullptr;  // a child of the view
    QStyle* m_panelStyle = nullptr;      // a child of the view
};

}  // namespace zv
