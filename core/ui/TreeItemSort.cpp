/*
 * Keeps tree entries sorted while they are inserted and stores a number with each in the user data
 * of column 0.
 */
#include "TreeItemSort.h"

#include <QTreeWidget>

namespace zv {

QTreeWidgetItem* InsertTreeItemSorted(QTreeWidget* tree, QTreeWidgetItem* parent, const QString& text) {
    const int count = parent ? parent->childCount() : tree->topLevelItemCount();
    int index = count;
    for (int i = 0; i < count; ++i) {
        const QTreeWidgetItem* sibling = parent ? parent->child(i) : tree->topLevelItem(i);
        // The first greater sibling marks the place, which requires siblings already in order.
        // With "Anna" and "Berg" present, "anna" goes between them.
        if (QString::compare(text, sibling->text(0), Qt::CaseInsensitive) < 0) {
            index = i;
            break;
        }
    }
    auto* item = new QTreeWidgetItem(QStringList{text});
    if (parent) {
        parent->insertChild(index, item);
    } else {
        tree->insertTopLevelItem(index, item);
    }
    return item;
}

int TreeItemData(const QTreeWidgetItem* item) {
    if (!item) return -1;
    bool ok = false;
    const int data = item->data(0, Qt::UserRole).toInt(&ok);
    // Data that was never set does not convert and reads as -1, like a missing entry.
    return ok ? data : -1;
}

void SetTreeItemData(QTreeWidgetItem* item, int data) {
    item->setData(0, Qt::UserRole, data);
}

}  // namespace zv
