#pragma once
#include <QString>

class QListWidget;
class QTreeWidget;
class QTreeWidgetItem;

namespace zv {

// Small helpers of the keyword-tree dialogs.

// Empties the list and fills it with every keyword (name, item data ST_Nummer).
void FillKeywordList(QListWidget* list, const QString& databasePath);
// The entry carrying the item data, or null.
QTreeWidgetItem* ItemWithData(QTreeWidget* tree, int data);
// The number of ancestors of an entry: 0 for the root, 1 for an entry under it.
int EntryDepth(const QTreeWidgetItem* item);
// The levels an entry's branch spans: 1 for a leaf.
int SubtreeHeight(const QTreeWidgetItem* item);
// The keyword number of a node's row; -1 when the row is missing or is a text node.
qint32 NodeKeyword(const QString& databasePath, qint32 node);

}  // namespace zv
