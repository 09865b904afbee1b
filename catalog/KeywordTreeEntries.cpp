/*
 * Reads keywords from the database for the keyword-tree dialogs and answers questions about the
 * entries of a tree widget. The tree functions walk the widget alone and never touch the database;
 * an entry is known by the number in its item data.
 */
#include "KeywordTreeEntries.h"

#include <QListWidget>
#include <QTreeWidget>

#include "CConnectionRegistry.h"
#include "CCtrlItem.h"
#include "CSqliteDatabase.h"

namespace zv {

namespace {

// Searches depth first, the entry itself before its children, so among duplicates the topmost in
// display order wins.
QTreeWidgetItem* FindBelow(QTreeWidgetItem* item, int data) {
    if (CCtrlItem::ItemData(item) == data) return item;
    for (int i = 0; i < item->childCount(); ++i)
        if (QTreeWidgetItem* found = FindBelow(item->child(i), data)) return found;
    return nullptr;
}

}  // namespace

void FillKeywordList(QListWidget* list, const QString& databasePath) {
    list->clear();
    auto db = CConnectionRegistry::ForPath(databasePath);
    CSqliteStatement rows =
        db->Prepare(QStringLiteral("SELECT ST_Nummer, ST_Name FROM Tbl_Stichwort ORDER BY ST_Name"));
    while (rows.Step()) {
        auto* item = new QListWidgetItem(rows.ColumnText(1));
        item->setData(Qt::UserRole, rows.ColumnInt(0));
        list->addItem(item);
    }
}

QTreeWidgetItem* ItemWithData(QTreeWidget* tree, int data) {
    for (int i = 0; i < tree->topLevelItemCount(); ++i)
        if (QTreeWidgetItem* found = FindBelow(tree->topLevelItem(i), data)) return found;
    return nullptr;
}

// The entry must not be null, since its parent is asked for at once.
int EntryDepth(const QTreeWidgetItem* item) {
    int depth = 0;
    for (; item->parent(); item = item->parent()) ++depth;
    return depth;
}

// Takes the highest child and adds one level for the entry itself: a leaf gives 1, its parent 2,
// the grandparent 3.
int SubtreeHeight(const QTreeWidgetItem* item) {
    int below = 0;
    for (int i = 0; i < item->childCount(); ++i) below = qMax(below, SubtreeHeight(item->child(i)));
    return below + 1;
}

qint32 NodeKeyword(const QString& databasePath, qint32 node) {
    auto db = CConnectionRegistry::ForPath(databasePath);
    CSqliteStatement query =
        db->Prepare(QStringLiteral("SELECT KT_NrStichwort FROM Tbl_KeywordTree WHERE KT_Nr = ?"));
    query.BindInt(1, node);
    // A keyword number of 0 or less counts as no keyword, just like a missing row.
    return query.Step() && query.ColumnInt(0) > 0 ? query.ColumnInt(0) : -1;
}

}  // namespace zv
