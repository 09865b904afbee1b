#pragma once
#include "CTreeEditorBase.h"

namespace zv {

// The keyword-tree editor: entries are taken from the keyword list or typed as text, moved by drag and
// drop and removed with their subtree. Inserts, replacements and removals are written at once; the
// hierarchy (parents, levels, positions) and the derived keyword links are written by the save, on
// "Speichern und Schliessen" and on the close box, not on Escape. Whichever way it ends, the picture window
// is told to load its tree again.
class CDiaKeywordTree : public CTreeEditorBase {
  public:
    explicit CDiaKeywordTree(const QString& databasePath, QWidget* parent = nullptr);

    // The node selected after loading; -1 for none.
    void SetSelectNode(qint32 node) { m_selectNode = node; }

  protected:
    void LoadEntries(CDiaStatus1& progress) override;
    qint32 InsertEntry(QTreeWidgetItem* parent, qint32 keyword, const QString& label, int level) override;
    void ReplaceEntry(qint32 entry, qint32 keyword, const QString& label) override;
    void DeleteSelected() override;
    qint32 EntryKeyword(qint32 entry) const override;
    void SaveTree() override;
    int DeleteQuestion() const override;
    void done(int result) override;

  private:
    qint32 m_selectNode = -1;
};

}  // namespace zv
