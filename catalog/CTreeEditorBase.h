#pragma once
#include "CDialogBase.h"

class QListWidget;
class QTreeWidgetItem;

namespace zv {

class CDiaStatus1;
class CMyTreeCtrl;

// What the keyword-tree and content-tree editors share: the tree beside the keyword list, entries taken
// from the list or typed as text (insert or replace mode), moved by drag and drop and removed with their
// subtree, the find and filter fields, "+" for a new keyword. Inserts, replacements and removals are
// written at once; the tree's own save runs on "Speichern und Schliessen" and on the close box, not on
// Escape. Both templates give their controls the same ids.
class CTreeEditorBase : public CDialogBase {
  protected:
    CTreeEditorBase(const char* templateName, const QString& databasePath, int helpTopic,
                    QWidget* parent = nullptr);

    bool OnInitDialog() override;
    void OnOK() override {}
    void OnCancel() override;
    void OnCommand(int id) override;
    void OnHelpKey() override;
    QWidget* CreateCustomControl(const CControlTemplate& control, QWidget* parent) override;
    void keyPressEvent(QKeyEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

    // The tree's rows: load them into the tree, write one new entry under parent at level (returns its
    // number), replace an entry's label and keyword, remove the selected entry with its subtree.
    virtual void LoadEntries(CDiaStatus1& progress) = 0;
    virtual qint32 InsertEntry(QTreeWidgetItem* parent, qint32 keyword, const QString& label, int level) = 0;
    virtual void ReplaceEntry(qint32 entry, qint32 keyword, const QString& label) = 0;
    virtual void DeleteSelected() = 0;
    // The keyword an entry's row names; -1 for a text entry or a missing row.
    virtual qint32 EntryKeyword(qint32 entry) const = 0;
    // Stores a drop of dragged under target before the tree moves it; false refuses it.
    virtual bool StoreDrop(qint32 dragged, qint32 target);
    // After a drop that moved a branch.
    virtual void AfterDrop() {}
    virtual void SaveTree() = 0;
    // Asked before the selected entry is deleted.
    virtual int DeleteQuestion() const = 0;

    QListWidget* Keywords() const;
    void Inform(int textId);

    QString m_databasePath;
    CMyTreeCtrl* m_tree = nullptr;
    bool m_changed = false;

  private:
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

    int m_helpTopic;
    bool m_closing = false;
    QTreeWidgetItem* m_lastFound = nullptr;
};

}  // namespace zv
