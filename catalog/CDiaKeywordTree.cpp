/*
 * Supplies the keyword-tree storage for the general tree editor: loading, inserting, replacing,
 * deleting and saving. The tree widget is the model for the hierarchy, and the table is renumbered
 * from it by walking down from the first top-level item. An insert renumbers at once, while the
 * full save also derives the keyword links again, both inside one transaction. Closing by any
 * result ends in a reload message to the hub.
 */
#include "CDiaKeywordTree.h"

#include <QTreeWidget>

#include "CConnectionRegistry.h"
#include "CCtrlItem.h"
#include "CDataKeywordTree.h"
#include "CDiaStatus1.h"
#include "CMainFrameHub.h"
#include "CMyTreeCtrl.h"
#include "CRecKeywordTree.h"
#include "CSqliteDatabase.h"
#include "CStringTable.h"
#include "DlgCDiaKeywordTree.h"
#include "KeywordTreeEntries.h"
#include "StringIds.h"
#include "TreeItemSort.h"
#include "UserMessages.h"

namespace zv {

namespace {

constexpr int kHelpTopic = 81;
constexpr int kSaveRange = 1000;

}  // namespace

CDiaKeywordTree::CDiaKeywordTree(const QString& databasePath, QWidget* parent)
    : CTreeEditorBase(DlgCDiaKeywordTree::kTemplate, databasePath, kHelpTopic, parent) {}

void CDiaKeywordTree::LoadEntries(CDiaStatus1& progress) {
    CDataKeywordTree::LoadTree(m_tree, m_databasePath, &progress);
    // A negative node number, or one that is not in the loaded tree, falls back to expanding the
    // first top-level entry.
    QTreeWidgetItem* chosen = m_selectNode >= 0 ? ItemWithData(m_tree, m_selectNode) : nullptr;
    if (chosen) {
        m_tree->setCurrentItem(chosen);
        m_tree->scrollToItem(chosen);
    } else if (m_tree->topLevelItemCount() > 0) {
        m_tree->topLevelItem(0)->setExpanded(true);
    }
}

qint32 CDiaKeywordTree::InsertEntry(QTreeWidgetItem* parent, qint32 keyword, const QString& label,
                                    int level) {
    auto db = CConnectionRegistry::ForPath(m_databasePath);
    CSqliteTransaction transaction(*db);
    // The row is written as the tree shows it, so that Escape leaves the table consistent.
    CRecKeywordTree rs(m_databasePath);
    rs.Open();
    // The parent number is clamped, so a parent item whose data is -1 is stored as parent 0. The
    // record comes first because its number is needed for the new item.
    const qint32 nr = rs.AddNode(keyword, label, qMax(0, CCtrlItem::ItemData(parent)), qint16(level), -1);
    QTreeWidgetItem* item = InsertTreeItemSorted(m_tree, parent, label);
    // The item must carry its number before the renumbering below, which goes through the tree
    // items to reach their records.
    SetTreeItemData(item, nr);
    int counter = 1;
    CDataKeywordTree::Renumber(rs, m_tree->topLevelItem(0), 0, counter);
    rs.Close();
    transaction.Commit();
    return nr;
}

// Changes only the text and the keyword of the row. Parent, level and position stay as they are,
// so no renumbering follows.
void CDiaKeywordTree::ReplaceEntry(qint32 entry, qint32 keyword, const QString& label) {
    auto db = CConnectionRegistry::ForPath(m_databasePath);
    CSqliteStatement replace = db->Prepare(
        QStringLiteral("UPDATE Tbl_KeywordTree SET KT_Name = ?, KT_NrStichwort = ? WHERE KT_Nr = ?"));
    replace.BindText(1, label);
    replace.BindInt(2, keyword);
    replace.BindInt(3, entry);
    replace.Execute();
}

void CDiaKeywordTree::DeleteSelected() {
    CDataKeywordTree::DeleteSelectedNode(m_tree, m_databasePath);
}

qint32 CDiaKeywordTree::EntryKeyword(qint32 entry) const {
    return NodeKeyword(m_databasePath, entry);
}

int CDiaKeywordTree::DeleteQuestion() const {
    return Str::AskDeleteTreeEntry;
}

void CDiaKeywordTree::SaveTree() {
    // Without a change the save runs only when the force box is checked. An empty tree is never
    // saved, since the renumbering starts from the first top-level item.
    if (!(m_changed || IsDlgButtonChecked(DlgCDiaKeywordTree::ForceSave)) || m_tree->topLevelItemCount() == 0)
        return;
    auto db = CConnectionRegistry::ForPath(m_databasePath);
    CDiaStatus1 progress(this);
    progress.setWindowTitle(LoadString(Str::TitleSaveKeywordTree));
    progress.ShowCentered();
    progress.SetRange(kSaveRange);
    progress.SetPos(0);
    CSqliteTransaction transaction(*db);
    CRecKeywordTree rs(m_databasePath);
    rs.Open();
    int counter = 1;
    int position = 0;
    CDataKeywordTree::Renumber(rs, m_tree->topLevelItem(0), 0, counter, true, [&] {
        // The number of entries is not counted beforehand, so the bar wraps: after 999 it goes
        // back to 0 and starts again.
        position = (position + 1) % kSaveRange;
        progress.SetPos(position);
    });
    rs.Close();
    progress.setWindowTitle(LoadString(Str::TitleUpdateDatabase));
    // The links are derived after the renumbering and before the commit, so that they follow the
    // new hierarchy and both are committed together.
    CDataKeywordTree::DeriveKeywordLinks(*db, &progress);
    transaction.Commit();
    // Cleared only after the commit, so a save that throws earlier leaves the tree marked as
    // changed.
    m_changed = false;
}

void CDiaKeywordTree::done(int result) {
    CTreeEditorBase::done(result);
    // Entries are written as they are made: even an Escape may leave the picture window's tree stale.
    if (CMainFrameHub* hub = CMainFrameHub::Current()) hub->PostUserMessage({UM_RELOAD_KEYWORD_TREE, 0, 0});
}

}  // namespace zv
