#pragma once
#include "CDialogBase.h"

class QListWidget;
class QTreeWidgetItem;

namespace zv {

class CMyTreeCtrl;

// The keyword-tree editor: entries are taken from the keyword list or typed as text, moved by drag and
// drop and removed with their subtree. Inserts, replacements and removals are written at once; the
// hierarchy (parents, levels, positions) and the derived keyword links are written by the save, on
// "Speichern und Schliessen" and on the close box, not on Escape.
class CDiaKeywordTree : public CDialogBase {
  public:
    explicit CDiaKeywordTree(const QString& databasePath, QWidget* parent = nullptr);

    // The node selected after loading; -1 for none.
    void SetSelectNode(qint32 node) { m_selectNode = node; }

  protected:
    bool OnInitDialog() override;
    void OnOK() override {}
    void OnCancel() override;
    void OnCommand(int id) override;
    void OnHelpKey() override;
    QWidget* CreateCustomControl(const CControlTemplate& control, QWidget* parent) override;
    void keyPressEvent(QKeyEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

  private:
    QListWidget* Keywords() const;
    void Load();
    void InsertKeyword();
    void InsertText();
    // Inserts (insert mode) or replaces (replace mode) at the selected entry.
    void Place(qint32 keyword, const QString& label);
    void DeleteEntry();
    void NewKeyword();
    void Find(bool fromTop);
    void ShowSelection();
    bool AllowDrop(int dragged, int target);
    void SaveAndClose();
    void SaveTree();
    void Inform(int textId);

    QString m_databasePath;
    CMyTreeCtrl* m_tree = nullptr;
    qint32 m_selectNode = -1;
    bool m_changed = false;
    bool m_closing = false;
    QTreeWidgetItem* m_lastFound = nullptr;
};

}  // namespace zv
