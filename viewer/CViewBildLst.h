#pragma once
#include <QTableView>
#include <QTimer>

#include "CPictureListModel.h"

namespace zv {
class CSettingsStore;
}

namespace zv::viewer {

class CZvData;
class CViewerMessages;

// The picture list: one row per marked picture, columns by the column model. Selecting a row shows its
// picture; a header click sorts the pictures; the context menu copies the picture or its file.
class CViewBildLst : public QTableView {
    Q_OBJECT
  public:
    // More pictures than this fill the list with a progress window.
    static constexpr int kProgressAbove = 100;

    CViewBildLst(CViewerMessages& messages, CSettingsStore& store, QWidget* parent = nullptr);

    void SetData(CZvData* data) { m_data = data; }
    // The columns from the column model, then the first-row timer.
    void InitialUpdate();
    void BuildColumns();
    // The rows from the marked pictures, then the first row selected and shown.
    void FillList();
    void SelectFirst();
    // Selects, focuses and shows a row; nothing for a row outside the list.
    void SelectRow(int row);
    // The row selected and focused, or -1.
    int CurrentRow() const;
    int GetCurrentPictureNr() const { return m_currentNr; }
    // Sorting by a display column, as a header click does.
    void OnColumnClick(int displayColumn);
    void CopyPictureFile();
    // The properties of the selected and focused row's picture; without such a row the user is asked to
    // mark one.
    void ShowProperties();
    // The price request form for the selected and focused row's picture; nothing without one.
    void RequestPrice();
    void SaveColumnWidths();
    // The column chooser; after OK the columns are rebuilt and the list refilled.
    void ChooseColumns();
    const CPictureListModel& Model() const { return m_model; }
    bool IsFirstRowTimerActive() const { return m_firstRowTimer.isActive(); }

  protected:
    void keyPressEvent(QKeyEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;

  private:
    void OnCurrentChanged(const QModelIndex& current);
    // The picture of the selected and focused row, or null.
    const CDataBild* CurrentPicture() const;
    void OnFirstRowTimer();
    // Widens the columns but the last (which fills the rest) to their first rows and titles, never
    // narrower than before: once, for a list whose widths were never saved.
    void FitColumns();

    CViewerMessages& m_messages;
    CSettingsStore& m_store;
    CZvData* m_data = nullptr;
    CPictureListModel m_model;
    QTimer m_firstRowTimer;
    int m_currentNr = -1;
    bool m_filling = false;
    bool m_fitColumns = false;
    int m_sortColumn = 0;
    bool m_ascending = true;
};

}  // namespace zv::viewer
