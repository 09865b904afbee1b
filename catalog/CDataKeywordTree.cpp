/*
 * Keeps the keyword tree widget and its tables in step. Each widget entry carries the number of
 * its Tbl_KeywordTree row as item data; 0 or less means that it has no row. Pictures are linked to
 * entries in Tbl_LnkBildStichwortTree, and from these follow derived keyword links, marked LBS_Typ
 * = 1, in Tbl_LnkBildStichwort. Inserting and deleting change widget and tables together, with the
 * table changes in one transaction.
 */
#include "CDataKeywordTree.h"

#include <QTreeWidget>

#include "CConnectionRegistry.h"
#include "CCtrlItem.h"
#include "CCtrlLoad.h"
#include "CDiaStatus1.h"
#include "CKeywordTreeRows.h"
#include "CRecKeywordTree.h"
#include "CSqliteDatabase.h"
#include "KeywordTreeEntries.h"
#include "TreeItemSort.h"

namespace zv {

namespace {

QTreeWidgetItem* Root(QTreeWidget* tree) {
    return tree->topLevelItemCount() > 0 ? tree->topLevelItem(0) : nullptr;
}

// Calls visit for every entry below the root in pre-order.
void ForEachEntry(QTreeWidgetItem* item, const std::function<void(QTreeWidgetItem*)>& visit) {
    for (int i = 0; i < item->childCount(); ++i) {
        visit(item->child(i));
        ForEachEntry(item->child(i), visit);
    }
}

// The node numbers of the checked entries, in tree order.
std::vector<qint32> CheckedNodes(QTreeWidget* tree) {
    std::vector<qint32> nodes;
    for (int i = 0; i < tree->topLevelItemCount(); ++i) {
        QTreeWidgetItem* top = tree->topLevelItem(i);
        auto take = [&](QTreeWidgetItem* item) {
            // Partially checked entries do not count, nor do entries without a row, which no link
            // could refer to.
            if (item->checkState(0) == Qt::Checked && CCtrlItem::ItemData(item) > 0)
                nodes.push_back(CCtrlItem::ItemData(item));
        };
        take(top);
        ForEachEntry(top, take);
    }
    return nodes;
}

// Adds the derived links of the node's keyword path that the picture lacks; keywords that are gone are
// skipped.
void AddPathKeywords(CSqliteDatabase& db, const CKeywordTreeRows& rows, qint32 picture, qint32 node) {
    // The SELECT yields no row when the keyword is gone, so nothing is inserted for it. OR IGNORE
    // keeps a link that already exists, with its type unchanged, where a unique key covers it.
    CSqliteStatement insert = db.Prepare(
        QStringLiteral("INSERT OR IGNORE INTO Tbl_LnkBildStichwort (LBS_BildNr, LBS_StichwortNr, LBS_Typ) "
                       "SELECT ?, ST_Nummer, 1 FROM Tbl_Stichwort WHERE ST_Nummer = ?"));
    for (qint32 keyword : rows.PathKeywords(node)) {
        insert.Reset();
        insert.BindInt(1, picture);
        insert.BindInt(2, keyword);
        insert.Execute();
    }
}

bool HasNodeLink(CSqliteDatabase& db, qint32 picture, qint32 node) {
    CSqliteStatement query = db.Prepare(QStringLiteral(
        "SELECT 1 FROM Tbl_LnkBildStichwortTree WHERE LBST_NrBild = ? AND LBST_NrContent = ? LIMIT 1"));
    query.BindInt(1, picture);
    query.BindInt(2, node);
    return query.Step();
}

// A plain INSERT that does not look for an existing link; AddNodeLinks asks HasNodeLink first.
void AddNodeLink(CSqliteDatabase& db, qint32 picture, qint32 node) {
    CSqliteStatement insert = db.Prepare(QStringLiteral(
        "INSERT INTO Tbl_LnkBildStichwortTree (LBST_NrBild, LBST_NrContent, LBST_State) VALUES (?, ?, 0)"));
    insert.BindInt(1, picture);
    insert.BindInt(2, node);
    insert.Execute();
}

// Links the picture to each entry that still exists and it is not linked to yet, with the derived links
// of the entry's keyword path.
void AddNodeLinks(CSqliteDatabase& db, const std::vector<qint32>& nodes, qint32 picture) {
    const CKeywordTreeRows rows(db);
    for (qint32 node : nodes) {
        // An entry that is already linked is skipped whole, so its derived links are not added
        // again either.
        if (!rows.Find(node) || HasNodeLink(db, picture, node)) continue;
        AddNodeLink(db, picture, node);
        AddPathKeywords(db, rows, picture, node);
    }
}

// Deletes the entry's subtree bottom-up, each row with its picture-node links, then the entry itself.
void DeleteSubtree(CSqliteDatabase& db, QTreeWidgetItem* item) {
    while (item->childCount() > 0) DeleteSubtree(db, item->child(item->childCount() - 1));
    // Read before the item is deleted below.
    const qint32 node = CCtrlItem::ItemData(item);
    if (node > 0) {
        CSqliteStatement rowDelete =
            db.Prepare(QStringLiteral("DELETE FROM Tbl_KeywordTree WHERE KT_Nr = ?"));
        rowDelete.BindInt(1, node);
        rowDelete.Execute();
        CSqliteStatement linkDelete =
            db.Prepare(QStringLiteral("DELETE FROM Tbl_LnkBildStichwortTree WHERE LBST_NrContent = ?"));
        linkDelete.BindInt(1, node);
        linkDelete.Execute();
    }
    // The destructor of QTreeWidgetItem takes the item out of its parent. The loops over
    // childCount here and in DeleteSelectedNode end only because of this.
    delete item;
}

}  // namespace

void CDataKeywordTree::LoadTree(QTreeWidget* tree, const QString& databasePath, CDiaStatus1* progress) {
    tree->clear();
    CCtrlLoad::FillKeywordTree(tree, databasePath, [progress](int rowsRead, int rowCount) {
        if (!progress) return;
        // The call with no rows read yet brings the total, which sets the range before the first
        // position.
        if (rowsRead == 0) progress->SetRange(rowCount);
        progress->SetPos(rowsRead);
    });
}

// All questions come before the transaction starts, so a cancelled dialog returns false with
// nothing changed and no transaction stays open while the user decides.
bool CDataKeywordTree::InsertNode(QTreeWidget* tree, const QString& databasePath,
                                  const CInsertDialogs& dialogs) {
    QTreeWidgetItem* selected = tree->currentItem();
    if (!selected) return false;
    tree->scrollToItem(selected);
    // The new entry becomes a child of the selected one and lies one level deeper.
    const int level = EntryDepth(selected) + 1;
    if (level > kMaxLevel) {
        if (dialogs.tooDeep) dialogs.tooDeep();
        return false;
    }
    const std::optional<int> kind = dialogs.askKind();
    if (!kind) return false;
    // Stays -1 for an entry with free text, which stands for no keyword.
    qint32 keyword = -1;
    QString label;
    if (*kind == 0) {
        const auto chosen = dialogs.askKeyword();
        if (!chosen) return false;
        keyword = chosen->first;
        label = chosen->second;
    } else {
        const std::optional<QString> text = dialogs.askText();
        if (!text) return false;
        label = *text;
    }
    auto db = CConnectionRegistry::ForPath(databasePath);
    CSqliteTransaction transaction(*db);
    CRecKeywordTree rs(databasePath);
    rs.Open();
    const qint32 nr = rs.AddNode(keyword, label, CCtrlItem::ItemData(selected), qint16(level), -1);
    QTreeWidgetItem* item = InsertTreeItemSorted(tree, selected, label);
    // Must be set before Renumber, which finds the row of an entry by this number.
    SetTreeItemData(item, nr);
    selected->setExpanded(true);
    tree->setCurrentItem(item);
    if (*kind == 0) tree->scrollToItem(item);
    // Renumber increments before it assigns, so the first entry with a row gets 2, the next 3.
    int counter = 1;
    // The sorted position can lie between existing entries, so the whole tree is numbered anew
    // instead of only the new row.
    Renumber(rs, Root(tree), 0, counter);
    rs.Close();
    transaction.Commit();
    return true;
}

bool CDataKeywordTree::DeleteSelectedNode(QTreeWidget* tree, const QString& databasePath) {
    QTreeWidgetItem* selected = tree->currentItem();
    if (!selected) return false;
    auto db = CConnectionRegistry::ForPath(databasePath);
    CSqliteTransaction transaction(*db);
    // The root itself cannot be deleted: with it selected, only the entries below it go.
    if (selected == Root(tree)) {
        while (selected->childCount() > 0) DeleteSubtree(*db, selected->child(0));
    } else {
        DeleteSubtree(*db, selected);
    }
    // Derived links stem from the entries just deleted, so they are worked out again before the
    // same commit.
    DeriveKeywordLinks(*db, nullptr);
    transaction.Commit();
    return true;
}

// Walks the tree in pre-order, so KT_SortID follows the order in which the entries are displayed.
// The counter is shared by the whole recursion, while depth grows by one per level. Name and level
// are also written back from the widget.
void CDataKeywordTree::Renumber(CRecKeywordTree& rs, QTreeWidgetItem* item, int depth, int& counter,
                                bool writeParent, const std::function<void()>& perItem) {
    const qint32 nr = CCtrlItem::ItemData(item);
    // An entry without a row uses up no number, but its children are still visited and perItem is
    // still called.
    if (nr > 0 && rs.SeekNr(nr)) {
        rs.Edit();
        rs.KT_SortID = ++counter;
        rs.KT_Name = item->text(0);
        rs.KT_Level = qint16(depth);
        // A top-level entry gets parent 0, and so does a child of an entry whose item data is
        // negative. Without writeParent the stored parent is left alone.
        if (writeParent) rs.KT_NrParent = item->parent() ? qMax(0, CCtrlItem::ItemData(item->parent())) : 0;
        rs.Update();
    }
    if (perItem) perItem();
    for (int i = 0; i < item->childCount(); ++i)
        Renumber(rs, item->child(i), depth + 1, counter, writeParent, perItem);
}

// Replaces all entry links of the picture. It opens no transaction itself, so the caller has to
// provide one if the deletes and inserts are to take effect together.
void CDataKeywordTree::SetPictureNodes(CSqliteDatabase& db, qint32 picture,
                                       const std::vector<qint32>& nodes) {
    // Must come before AddNodeLinks, which skips entries that are still linked and would then not
    // restore the derived links deleted below.
    CSqliteStatement clear =
        db.Prepare(QStringLiteral("DELETE FROM Tbl_LnkBildStichwortTree WHERE LBST_NrBild = ?"));
    clear.BindInt(1, picture);
    clear.Execute();
    // Only derived links go; keyword links of another type stay.
    CSqliteStatement clearDerived =
        db.Prepare(QStringLiteral("DELETE FROM Tbl_LnkBildStichwort WHERE LBS_BildNr = ? AND LBS_Typ = 1"));
    clearDerived.BindInt(1, picture);
    clearDerived.Execute();
    AddNodeLinks(db, nodes, picture);
}

// Adds to the existing links and removes none; entries that were checked but have no row any more
// are passed over.
void CDataKeywordTree::AddPictureNodeLinks(QTreeWidget* tree, const QString& databasePath, qint32 picture) {
    auto db = CConnectionRegistry::ForPath(databasePath);
    CSqliteTransaction transaction(*db);
    AddNodeLinks(*db, CheckedNodes(tree), picture);
    transaction.Commit();
}

void CDataKeywordTree::RemovePictureNodeLinks(QTreeWidget* tree, const QString& databasePath, qint32 picture,
                                              int& removed) {
    auto db = CConnectionRegistry::ForPath(databasePath);
    CSqliteTransaction transaction(*db);
    CSqliteStatement remove = db->Prepare(
        QStringLiteral("DELETE FROM Tbl_LnkBildStichwortTree WHERE LBST_NrBild = ? AND LBST_NrContent = ?"));
    for (qint32 node : CheckedNodes(tree)) {
        remove.Reset();
        remove.BindInt(1, picture);
        remove.BindInt(2, node);
        remove.Execute();
        // Only ever set to 1, when a link was really deleted, and never reset to 0, so the caller
        // must initialise it and can collect the result over several pictures.
        if (db->Changes() > 0) removed = 1;
    }
    transaction.Commit();
}

}  // namespace zv
