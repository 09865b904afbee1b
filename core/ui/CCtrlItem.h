#pragma once
#include <QIcon>
#include <QString>

class QComboBox;
class QListWidget;
class QTreeWidget;
class QTreeWidgetItem;
class QWidget;

namespace zv {

// Operations on controls whose entries carry a record number as item data (-1 stands for nothing).
// The controls: list boxes and check-list boxes (QListWidget, checkable items for check lists), combo
// boxes (QComboBox), list views (QTreeWidget without branches, CListCtrlExt among them) and tree views
// (QTreeWidget with checkable items). The item data is the Qt::UserRole value of an entry (column 0).
//
// Tree walks go in pre-order from the first root entry. A tree "has an image list" once
// SetTreeCheckImages was called: image 1 then marks a checked entry and every ancestor of one, image 0
// every other entry.
class CCtrlItem {
  public:
    static constexpr int kDataRole = Qt::UserRole;
    static constexpr int kImageRole = Qt::UserRole + 1;

    // Item data of entries.
    static int ItemData(const QTreeWidgetItem* item);

    // List boxes and check-list boxes.
    static bool ListBoxHasData(const QListWidget* list, int data);
    static int GetListBoxSelectedData(const QListWidget* list);
    // Selects the first entry carrying data, else the first entry; an empty box ends with no selection.
    static void SelectListBoxByData(QListWidget* list, int data);
    // The item data of the checked entries in entry order, joined by "#" ("" when none).
    static QString GetCheckListData(const QListWidget* list);
    static bool IsCheckListDataChecked(const QListWidget* list, int data);
    static bool IsCheckListItemChecked(const QListWidget* list, int index);
    static void CheckListItemByData(QListWidget* list, int data);
    // Unchecks every entry, then checks the entries of the ids above 0 in the "#"-joined list.
    static void SetCheckListData(QListWidget* list, const QString& ids);

    // Combo boxes.
    static int GetComboSelectedData(const QComboBox* combo);
    static int GetComboSelectedDataById(const QWidget* dialog, int controlId);
    // Selects the first entry carrying data, else the first entry; an empty box ends with no selection.
    static void SelectComboByData(QComboBox* combo, int data);
    static void SelectComboByDataById(QWidget* dialog, int controlId, int data);

    // List views.
    static int GetListCtrlSelectedData(const QTreeWidget* list);
    static int GetListCtrlSelectedIndex(const QTreeWidget* list);
    // Selects (without deselecting others, and without the focus) every row carrying data and shows it;
    // returns the number of rows of the list.
    static int SelectListCtrlByData(QTreeWidget* list, int data);
    static void SelectListCtrlItem(QTreeWidget* list, int index);

    // Tree views.
    static int GetTreeItemLevel(const QTreeWidgetItem* item);
    // Gives the tree its check images (index 0 and 1).
    static void SetTreeCheckImages(QTreeWidget* tree, const QIcon& plain, const QIcon& marked);
    static bool HasTreeImages(const QTreeWidget* tree);
    static int GetTreeItemImage(const QTreeWidgetItem* item);
    // The item data (0 or more) of every checked entry in tree order, joined by "|". Each checked entry is
    // expanded, shown and selected in turn; the last one stays selected.
    static QString GetTreeCheckedData(QTreeWidget* tree);
    // Checks the entries of the ids (0 or more) in the "|"-joined list; earlier checks stay.
    static void SetTreeCheckedData(QTreeWidget* tree, const QString& ids);
    static void CheckTreeItemByData(QTreeWidget* tree, int data);
    static void MarkTreeParents(QTreeWidget* tree, QTreeWidgetItem* item);
    static void ClearTreeChecks(QTreeWidget* tree);
    static void RefreshTreeCheckImages(QTreeWidget* tree);
    static void SelectTreeItemByData(QTreeWidget* tree, int data);
    // The next checked entry after item (null: after the first root entry), on to the following roots;
    // null when none follows. With select the entry found is expanded, shown and selected.
    static QTreeWidgetItem* GetNextCheckedTreeItem(QTreeWidget* tree, QTreeWidgetItem* item, bool select);
    // The next entry after item (null: after the first root entry) whose text begins with text, letter
    // case ignored; it is expanded, selected and shown. Null when none follows or text is empty.
    static QTreeWidgetItem* FindTreeItemByText(QTreeWidget* tree, const QString& text, QTreeWidgetItem* item);
    // Fills the list view with one row per checked entry (item data 0 or more): the texts from below the
    // first root entry down to the entry, joined by " | ", with the entry's item data. An empty list that
    // stays empty is left alone; false then.
    static bool FillListCtrlWithCheckedTreeItems(QTreeWidget* tree, QTreeWidget* list);

    // The entry after item in pre-order (crossing into the following roots); null at the end.
    static QTreeWidgetItem* NextInTreeOrder(QTreeWidget* tree, QTreeWidgetItem* item);
};

}  // namespace zv
