#pragma once
#include "CTreeEditorBase.h"

namespace zv {

// The content-tree editor of one picture folder (0: the archive's general content tree). It works as the
// keyword-tree editor on the folder's content rows; a drop is written at once with the moved entries'
// parent and levels and the folder's sort positions, so that Escape leaves a tree that loads as shown.
// No keyword links are derived from content trees.
class CDiaContentTree : public CTreeEditorBase {
  public:
    explicit CDiaContentTree(const QString& databasePath, QWidget* parent = nullptr);

    // The folder whose tree is edited; without it the editor shows only the root.
    void SetFolderNr(qint32 folder) { m_folder = folder; }

  protected:
    void LoadEntries(CDiaStatus1& progress) override;
    qint32 InsertEntry(QTreeWidgetItem* parent, qint32 keyword, const QString& label, int level) override;
    void ReplaceEntry(qint32 entry, qint32 keyword, const QString& label) override;
    void DeleteSelected() override;
    qint32 EntryKeyword(qint32 entry) const override;
    bool StoreDrop(qint32 dragged, qint32 target) override;
    void AfterDrop() override;
    void SaveTree() override;
    int DeleteQuestion() const override;

  private:
    // Writes sort position, label, level and parent of every entry as the tree shows them.
    void WriteOrder(const std::function<void()>& perItem = {});

    qint32 m_folder = -1;
};

}  // namespace zv
