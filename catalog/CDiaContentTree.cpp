/*
 * Edits the content rows of one folder through a tree whose item data are the row numbers; an item
 * with data of 0 or less, such as the root, has no row. Inserting, replacing, deleting and
 * dropping each reach the database at once. WriteOrder then brings sort positions, labels, levels
 * and parents in line with the tree shown. It reads the tree and not the table, so an item must be
 * in its final place before WriteOrder runs. SaveTree does the same for the whole tree behind a
 * progress window.
 */
#include "CDiaContentTree.h"

#include <QTreeWidget>
#include <vector>

#include "CConnectionRegistry.h"
#include "CCtrlItem.h"
#include "CCtrlLoad.h"
#include "CDiaStatus1.h"
#include "CMyTreeCtrl.h"
#include "CSqliteDatabase.h"
#include "CStringTable.h"
#include "ContentTreeStore.h"
#include "DlgCDiaContentTree.h"
#include "DlgCDiaKeywordTree.h"
#include "StringIds.h"
#include "TreeItemSort.h"

namespace zv {

namespace {

namespace Ids = DlgCDiaContentTree;
namespace Base = DlgCDiaKeywordTree;
// Both templates have to number these controls alike, so that code written with the ids of one
// works on the other; a differing id stops the build.
static_assert(int(Ids::Tree) == Base::Tree && int(Ids::Keywords) == Base::Keywords &&
              int(Ids::Filter) == Base::Filter && int(Ids::FindText) == Base::FindText &&
              int(Ids::FindNext) == Base::FindNext && int(Ids::ModeInsert) == Base::ModeInsert &&
              int(Ids::ModeReplace) == Base::ModeReplace && int(Ids::InsertKeyword) == Base::InsertKeyword &&
              int(Ids::InsertText) == Base::InsertText && int(Ids::DeleteEntry) == Base::DeleteEntry &&
              int(Ids::NewKeyword) == Base::NewKeyword && int(Ids::SaveAndClose) == Base::SaveAndClose &&
              int(Ids::NodeNumber) == Base::NodeNumber && int(Ids::NodeType) == Base::NodeType);

constexpr int kHelpTopic = 51;
// The progress range of loading and saving.
constexpr int kSaveRange = 1000;

// The entries of a branch, children before their parent.
void CollectChildrenFirst(QTreeWidgetItem* item, std::vector<QTreeWidgetItem*>& items) {
    // An entry A with the children B and C yields B, C, A. An item without children yields itself
    // only.
    for (int i = 0; i < item->childCount(); ++i) CollectChildrenFirst(item->child(i), items);
    items.push_back(item);
}

}  // namespace

CDiaContentTree::CDiaContentTree(const QString& databasePath, QWidget* parent)
    : CTreeEditorBase(Ids::kTemplate, databasePath, kHelpTopic, parent) {}

void CDiaContentTree::LoadEntries(CDiaStatus1& progress) {
    progress.SetRange(kSaveRange);
    // The bar starts again after each 1000 rows: row 999 shows 999, row 1000 shows 0 and row 1001
    // shows 1.
    CCtrlLoad::FillContentTree(m_tree, m_folder, m_databasePath,
                               [&progress](int rowsRead) { progress.SetPos(rowsRead % kSaveRange); });
}

qint32 CDiaContentTree::InsertEntry(QTreeWidgetItem* parent, qint32 keyword, const QString& label,
                                    int level) {
    auto db = CConnectionRegistry::ForPath(m_databasePath);
    CSqliteTransaction transaction(*db);
    CSqliteStatement insert = db->Prepare(
        QStringLiteral("INSERT INTO Tbl_Content (CO_Level, CO_NrParent, CO_SortID, CO_Name, CO_NrFolder, "
                       "CO_NrStichwort) VALUES (?, ?, 0, ?, ?, ?)"));
    insert.BindInt(1, level);
    // Item data below 0 become 0, the parent number stored for entries directly below the root.
    insert.BindInt(2, qMax(0, CCtrlItem::ItemData(parent)));
    insert.BindText(3, label);
    insert.BindInt(4, m_folder);
    insert.BindInt(5, keyword);
    insert.Execute();
    // The number has to be read before another insert on this connection replaces it.
    const auto nr = qint32(db->LastInsertRowId());
    QTreeWidgetItem* item = InsertTreeItemSorted(m_tree, parent, label);
    // WriteOrder skips items without a positive number, so the new item needs its number first.
    // Only then does the sort position 0 from the insert give way to the real one.
    SetTreeItemData(item, nr);
    // The sort positions follow the tree, so that Escape leaves it as shown.
    WriteOrder();
    transaction.Commit();
    return nr;
}

void CDiaContentTree::ReplaceEntry(qint32 entry, qint32 keyword, const QString& label) {
    auto db = CConnectionRegistry::ForPath(m_databasePath);
    CSqliteStatement replace =
        db->Prepare(QStringLiteral("UPDATE Tbl_Content SET CO_Name = ?, CO_NrStichwort = ? WHERE CO_Nr = ?"));
    // Changes the row only. WriteOrder later writes CO_Name from the item's text, so the item has
    // to show the new label by then.
    replace.BindText(1, label);
    replace.BindInt(2, keyword);
    replace.BindInt(3, entry);
    replace.Execute();
}

void CDiaContentTree::DeleteSelected() {
    // The tree must have a current item here. The rows are deleted and committed before the items
    // go, so that a database error leaves the tree as shown.
    QTreeWidgetItem* selected = m_tree->currentItem();
    std::vector<QTreeWidgetItem*> items;
    CollectChildrenFirst(selected, items);
    auto db = CConnectionRegistry::ForPath(m_databasePath);
    CSqliteTransaction transaction(*db);
    CSqliteStatement remove = db->Prepare(QStringLiteral("DELETE FROM Tbl_Content WHERE CO_Nr = ?"));
    for (QTreeWidgetItem* item : items) {
        const qint32 nr = CCtrlItem::ItemData(item);
        if (nr <= 0) continue;
        // SQLite takes new values for a statement that has been stepped only after a reset.
        remove.Reset();
        remove.BindInt(1, nr);
        remove.Execute();
    }
    transaction.Commit();
    // The root has no row: only its entries go.
    if (selected->parent())
        delete selected;
    else
        qDeleteAll(selected->takeChildren());
}

qint32 CDiaContentTree::EntryKeyword(qint32 entry) const {
    auto db = CConnectionRegistry::ForPath(m_databasePath);
    CSqliteStatement query =
        db->Prepare(QStringLiteral("SELECT CO_NrStichwort FROM Tbl_Content WHERE CO_Nr = ?"));
    query.BindInt(1, entry);
    // No row and a keyword number of 0 or less both give -1, so callers have one value for an
    // entry without a keyword.
    return query.Step() && query.ColumnInt(0) > 0 ? query.ColumnInt(0) : -1;
}

bool CDiaContentTree::StoreDrop(qint32 dragged, qint32 target) {
    return StoreContentParent(m_databasePath, dragged, target);
}

void CDiaContentTree::AfterDrop() {
    auto db = CConnectionRegistry::ForPath(m_databasePath);
    CSqliteTransaction transaction(*db);
    // StoreDrop has stored the new parent by number. The positions and levels come from the tree,
    // so this may run only after the items have moved there.
    WriteOrder();
    transaction.Commit();
}

// Numbers the entries from top to bottom, each parent before its children. With A (child A1) and B
// below the root, A gets position 1 and level 1, A1 position 2 and level 2, B position 3 and level
// 1; A and B get parent 0. It opens no transaction itself: the callers hold one, so that the order
// is written completely or not at all.
void CDiaContentTree::WriteOrder(const std::function<void()>& perItem) {
    auto db = CConnectionRegistry::ForPath(m_databasePath);
    CSqliteStatement update = db->Prepare(QStringLiteral(
        "UPDATE Tbl_Content SET CO_SortID = ?, CO_Name = ?, CO_Level = ?, CO_NrParent = ? WHERE CO_Nr = ?"));
    int counter = 0;
    const std::function<void(QTreeWidgetItem*, int)> walk = [&](QTreeWidgetItem* item, int depth) {
        const qint32 nr = CCtrlItem::ItemData(item);
        if (nr > 0) {
            update.Reset();
            update.BindInt(1, ++counter);
            update.BindText(2, item->text(0));
            update.BindInt(3, depth);
            update.BindInt(4, item->parent() ? qMax(0, CCtrlItem::ItemData(item->parent())) : 0);
            update.BindInt(5, nr);
            update.Execute();
        }
        // Called for the root too, although it takes no sort position.
        if (perItem) perItem();
        for (int i = 0; i < item->childCount(); ++i) walk(item->child(i), depth + 1);
    };
    if (m_tree->topLevelItemCount() > 0) walk(m_tree->topLevelItem(0), 0);
}

void CDiaContentTree::SaveTree() {
    if (!m_changed || m_tree->topLevelItemCount() == 0) return;
    CDiaStatus1 progress(this);
    progress.setWindowTitle(LoadString(Str::TitleSaveContentTree));
    progress.ShowCentered();
    progress.SetRange(kSaveRange);
    progress.SetPos(0);
    auto db = CConnectionRegistry::ForPath(m_databasePath);
    CSqliteTransaction transaction(*db);
    int position = 0;
    WriteOrder([&] {
        // Runs from 0 to 999 and then starts again at 0, as the number of entries is not counted
        // beforehand.
        position = (position + 1) % kSaveRange;
        progress.SetPos(position);
    });
    transaction.Commit();
    // Cleared only after the commit, so that a failed save leaves the tree marked as changed.
    m_changed = false;
}

int CDiaContentTree::DeleteQuestion() const {
    return Str::AskDeleteContentEntry;
}

}  // namespace zv
