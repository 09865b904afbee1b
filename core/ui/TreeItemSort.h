#pragma once
#include <QString>

class QTreeWidget;
class QTreeWidgetItem;

namespace zv {

// Inserts a new entry with text under parent (the top level when parent is null) at its place in the order
// of the sibling texts, ignoring letter case; an entry equal to others goes after them.
QTreeWidgetItem* InsertTreeItemSorted(QTreeWidget* tree, QTreeWidgetItem* parent, const QString& text);

// The item data of an entry (a record number; -1 for no entry) and its setter.
int TreeItemData(const QTreeWidgetItem* item);
void SetTreeItemData(QTreeWidgetItem* item, int data);

}  // namespace zv
