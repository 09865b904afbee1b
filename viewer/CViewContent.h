#pragma once
#include <QTreeWidget>

namespace zv::viewer {

class CZvData;
class CViewerMessages;

// The content tree: "Alle Bilder" and below it the export's content nodes by their levels. Selecting a
// node asks for the pictures carrying the keywords of its path; the root asks for all pictures.
class CViewContent : public QTreeWidget {
    Q_OBJECT
  public:
    explicit CViewContent(CViewerMessages& messages, QWidget* parent = nullptr);

    void SetData(const CZvData* data) { m_data = data; }
    // Builds the tree once; nothing without data.
    void FillTree();
    // Selects "Alle Bilder", as the tree does when it first gets the focus.
    void SelectRoot();
    QTreeWidgetItem* RootItem() const { return m_root; }
    // The keyword text of an item's path ("12#5#7#"); empty for the root and for paths without keywords.
    QString KeywordTextOf(const QTreeWidgetItem* item) const;

  protected:
    void keyPressEvent(QKeyEvent* event) override;

  private:
    void OnSelectionChanged();

    CViewerMessages& m_messages;
    const CZvData* m_data = nullptr;
    QTreeWidgetItem* m_root = nullptr;
    bool m_filled = false;
};

}  // namespace zv::viewer
