#pragma once
#include <QList>
#include <QObject>
#include <QString>
#include <QTimer>
#include <functional>

class QAbstractButton;
class QLineEdit;
class QTreeWidget;
class QTreeWidgetItem;
class QWidget;

namespace zv {

// The keyword-tree pane of a picture form: the keyword tree with check boxes (item data KT_Nr, the root
// "Inhalt" 0), its search field and ">", "S1"/"SN" over the checked entries, "+" and "-" for entries, "--"
// and, where the template has them, the list of checked paths (refreshed 10 ms after a check changes) and
// its "-". The checked entries are a picture's node links. Works on the existing controls of a template;
// the form decides what a change means (Changed) and runs the searches (SearchRequested).
class CKeywordTreePanel : public QObject {
    Q_OBJECT
  public:
    struct CControls {
        QTreeWidget* tree = nullptr;
        QLineEdit* findText = nullptr;
        QAbstractButton* findNext = nullptr;
        QAbstractButton* firstMarked = nullptr;  // may be absent
        QAbstractButton* nextMarked = nullptr;   // may be absent
        QAbstractButton* addEntry = nullptr;
        QAbstractButton* deleteEntry = nullptr;
        QAbstractButton* clearMarks = nullptr;
        QTreeWidget* list = nullptr;                 // the checked paths; may be absent
        QAbstractButton* removeListEntry = nullptr;  // may be absent
    };
    // What the context menu offers beside the entries: the form's copy, paste and search of pictures.
    struct CMenuActions {
        std::function<void()> loadPictures;
        std::function<void()> copy;
        std::function<void()> paste;
        std::function<bool()> canPaste;
    };

    CKeywordTreePanel(const CControls& controls, const QString& databasePath, QWidget* messageParent);

    // Fills the tree under the progress window "Verzeichnis laden". The list keeps its rows until the next
    // load or check change.
    void LoadTree();
    // Checks exactly the picture's node links and refills the list.
    void LoadPictureNodes(qint32 picture);
    // Checks the node links of another picture as well; true when it had any. The list is refilled.
    bool PasteNodesOf(qint32 picture);
    // For many pictures: adds the checked entries' links / removes them (removed becomes 1 when one was).
    void AddPictureNodeLinks(qint32 picture);
    void RemovePictureNodeLinks(qint32 picture, int& removed);
    void ClearChecks();
    bool HasCheckedEntries() const;
    // KT_Nr of the checked entries in tree order.
    QList<int> CheckedNodes() const;
    // Enter in the search field: checks the selected entry and empties the field; false without one.
    bool CheckSelectedEntry();
    // KT_Nr of the selected entry, -1 without one.
    qint32 SelectedNode() const;
    // Whether the user's check changes count (a picture is shown); without one they change nothing else.
    void SetChangesCount(bool count) { m_changesCount = count; }
    void SetMenuActions(CMenuActions actions) { m_menu = std::move(actions); }
    void SetEnabled(bool enable);
    // Runs the pending refresh of the list at once.
    void RefreshList();
    QTreeWidget* Tree() const { return m_controls.tree; }

  signals:
    // The user changed the checks (by a box, or a command of the pane) while changes count.
    void Changed();
    // An entry was added to the tree or deleted from it (the archive's tree changed).
    void EntriesEdited();

  private:
    void OnItemChanged(QTreeWidgetItem* item);
    void OnFind(bool fromLastHit);
    void OnAddEntry();
    void OnDeleteEntry();
    void OnClearMarks();
    void OnRemoveListEntry();
    void OnListClicked();
    void OnContextMenu(const QPoint& at);
    void MarkChanged();
    void FillList();
    // Makes every entry below the root checkable, quietly.
    void MakeCheckable();
    void Inform(int textId);

    CControls m_controls;
    QString m_databasePath;
    QWidget* m_messageParent;
    CMenuActions m_menu;
    QTimer m_refresh;
    QTreeWidgetItem* m_lastFound = nullptr;
    QTreeWidgetItem* m_lastChecked = nullptr;
    bool m_quiet = false;
    bool m_changesCount = false;
};

}  // namespace zv
