/*
 * Lets the user copy branches between the keyword tree on the left and the content tree of one
 * folder on the right, delete branches and search in both. Edits change just the tree widgets and
 * set a changed flag for their side; COpContentMergeSave writes the changed trees on OK. Choosing
 * another folder is the exception: the content tree may be saved right then, because the new
 * folder's tree takes its place. The trees are loaded by a timer shortly after the dialog opens.
 */
#include "CDiaContentMerge.h"

#include <QComboBox>
#include <QLineEdit>
#include <QTimer>
#include <QTreeWidget>
#include <algorithm>

#include "CCtrlItem.h"
#include "CCtrlLoad.h"
#include "CDataKeywordTree.h"
#include "CDiaStatus1.h"
#include "CErrorBoundary.h"
#include "COpContentMergeSave.h"
#include "CServices.h"
#include "CStringTable.h"
#include "CaseFolding.h"
#include "DlgCDiaContentMerge.h"
#include "HelpTopic.h"
#include "KeywordTreeEntries.h"
#include "StringIds.h"
#include "TreeItemSort.h"
#include "WinTypes.h"

namespace zv {

namespace {

namespace Ids = DlgCDiaContentMerge;
constexpr int kHelpTopic = 106;
constexpr int kLoadDelayMs = 100;
constexpr int kMaxFindText = 50;

// Appends a copy of item's branch as the last entry of target; copies carry -1 (no row yet).
void CopyBranch(const QTreeWidgetItem* item, QTreeWidgetItem* target) {
    auto* copy = new QTreeWidgetItem(target, QStringList{item->text(0)});
    SetTreeItemData(copy, -1);
    for (int i = 0; i < item->childCount(); ++i) CopyBranch(item->child(i), copy);
    copy->setExpanded(true);
}

// Whether a copy of the source under target stays within the deepest level a tree entry may have.
bool FitsBelow(const QTreeWidgetItem* source, const QTreeWidgetItem* target) {
    // A root is not copied itself, only its entries, so it adds one level less. With a height of
    // 2, a target at depth 17 fits (17 + 2 = 19) and one at depth 18 does not.
    const int height = source->parent() ? SubtreeHeight(source) : SubtreeHeight(source) - 1;
    return EntryDepth(target) + height <= CDataKeywordTree::kMaxLevel;
}

// Copies the source (each entry of it when it is the root) under target.
void CopyInto(QTreeWidgetItem* source, QTreeWidgetItem* target) {
    if (source->parent()) {
        CopyBranch(source, target);
        return;
    }
    // Source and target belong to different trees, so the source doesn't grow while it is being
    // copied.
    for (int i = 0; i < source->childCount(); ++i) CopyBranch(source->child(i), target);
}

void SortChildren(QTreeWidgetItem* item) {
    // The children are detached, sorted and attached again. Only this level is sorted, and entries
    // with equal names keep their order.
    QList<QTreeWidgetItem*> children = item->takeChildren();
    std::stable_sort(children.begin(), children.end(),
                     [](const QTreeWidgetItem* a, const QTreeWidgetItem* b) {
                         return CompareCaseFolded(a->text(0), b->text(0)) < 0;
                     });
    item->addChildren(children);
}

// Builds the nested list for the save in display order. Copied entries hand over their -1, which
// tells them from entries that have a row.
std::vector<CMergeNode> EntriesBelow(const QTreeWidgetItem* item) {
    std::vector<CMergeNode> entries;
    entries.reserve(size_t(item->childCount()));
    for (int i = 0; i < item->childCount(); ++i) {
        const QTreeWidgetItem* child = item->child(i);
        entries.push_back({child->text(0), CCtrlItem::ItemData(child), EntriesBelow(child)});
    }
    return entries;
}

QTreeWidgetItem* Root(QTreeWidget* tree) {
    return tree->topLevelItemCount() > 0 ? tree->topLevelItem(0) : nullptr;
}

// Deletes the selected entry with its branch (every entry when the root is selected).
void DeleteSelected(QTreeWidget* tree) {
    // Callers must have checked that an entry is selected; there is no null test here.
    QTreeWidgetItem* selected = tree->currentItem();
    if (selected->parent())
        delete selected;
    else
        qDeleteAll(selected->takeChildren());
    tree->setCurrentItem(Root(tree));
}

}  // namespace

CDiaContentMerge::CDiaContentMerge(const QString& databasePath, QWidget* parent)
    : CDialogBase(QString::fromLatin1(Ids::kTemplate), parent), m_databasePath(databasePath) {}

QTreeWidget* CDiaContentMerge::KeywordTree() const {
    return Item<QTreeWidget>(Ids::KeywordTree);
}
QTreeWidget* CDiaContentMerge::ContentTree() const {
    return Item<QTreeWidget>(Ids::ContentTree);
}
QComboBox* CDiaContentMerge::Folders() const {
    return Item<QComboBox>(Ids::Folders);
}

bool CDiaContentMerge::OnInitDialog() {
    for (int id : {int(Ids::LeftFind), int(Ids::RightFind)}) Item<QLineEdit>(id)->setMaxLength(kMaxFindText);
    // The activated signal comes from a choice by the user, not from setCurrentIndex, so filling
    // the combo in Load doesn't run FolderChosen.
    connect(Folders(), &QComboBox::activated, this,
            [this] { CErrorBoundary::Run(this, [this] { FolderChosen(); }); });
    // Each change of the text starts the search again from the top; the find-next buttons go on
    // from the last hit.
    connect(Item<QLineEdit>(Ids::LeftFind), &QLineEdit::textChanged, this, [this] { FindLeft(true); });
    connect(Item<QLineEdit>(Ids::RightFind), &QLineEdit::textChanged, this, [this] { FindRight(true); });
    // The delay lets OnInitDialog return before the loading begins. With this as context, the
    // timer doesn't fire into a dialog that has been destroyed.
    QTimer::singleShot(kLoadDelayMs, this, [this] { CErrorBoundary::Run(this, [this] { Load(); }); });
    return true;
}

void CDiaContentMerge::Load() {
    m_keywordTreeChanged = m_contentTreeChanged = m_keywordEntriesDeleted = false;
    CDiaStatus1 progress(this);
    progress.setWindowTitle(LoadString(Str::TitleLoadTree));
    progress.ShowCentered();
    KeywordTree()->clear();
    CCtrlLoad::FillKeywordTree(KeywordTree(), m_databasePath, {});
    CCtrlLoad::FillFolderCombo(Folders());
    // The folder with number 0 is preferred, then the first one; an empty combo gets -1, meaning
    // no selection.
    const int main = Folders()->findData(0);
    Folders()->setCurrentIndex(main >= 0 ? main : (Folders()->count() > 0 ? 0 : -1));
    LoadFolderTree();
}

void CDiaContentMerge::LoadFolderTree() {
    // A value of -1 stands for no folder; loading and saving of the content tree are then skipped.
    m_folder = Folders()->currentIndex() >= 0 ? Folders()->currentData().toInt() : -1;
    // The remembered hit belongs to the old tree, whose items don't outlive the refill.
    m_lastFoundRight = nullptr;
    if (m_folder >= 0) CCtrlLoad::FillContentTree(ContentTree(), m_folder, m_databasePath, {});
}

void CDiaContentMerge::FolderChosen() {
    // Saving has to come before LoadFolderTree: m_folder still names the old folder here although
    // the combo already shows the new one, and the refill discards the edits.
    if (m_contentTreeChanged && Ask(Str::AskSaveContentChanges, 0)) SaveContentTree();
    LoadFolderTree();
    m_contentTreeChanged = false;
}

void CDiaContentMerge::SaveContentTree() {
    if (m_folder < 0 || !Root(ContentTree())) return;
    COpContentMergeSave save(m_databasePath);
    // Only the content tree is handed over, so pending edits of the keyword tree wait for OK.
    save.SetContentTree(m_folder, EntriesBelow(Root(ContentTree())));
    save.Run(nullptr);
}

void CDiaContentMerge::OnCommand(int id) {
    switch (id) {
        case Ids::CopyLeft:
            return CopyToKeywordTree();
        case Ids::CopyRight:
            return CopyToContentTree();
        case Ids::LeftDelete:
            return DeleteLeft();
        case Ids::RightDelete:
            return DeleteRight();
        case Ids::LeftFindNext:
            return FindLeft(false);
        case Ids::RightFindNext:
            return FindRight(false);
        default:
            break;
    }
}

void CDiaContentMerge::CopyToKeywordTree() {
    QTreeWidgetItem* source = ContentTree()->currentItem();
    QTreeWidgetItem* target = KeywordTree()->currentItem();
    if (!source) return Inform(Str::MsgSelectContentSource);
    if (!target) return Inform(Str::MsgSelectKeywordTarget);
    // Checked before anything is copied, so a branch that is too deep leaves the target unchanged.
    if (!FitsBelow(source, target)) return Inform(Str::MsgTreeTooDeep);
    CopyInto(source, target);
    // The keyword tree is kept sorted by name below the target. CopyToContentTree doesn't sort, so
    // there the copy stays last.
    SortChildren(target);
    target->setExpanded(false);
    target->setExpanded(true);
    m_keywordTreeChanged = true;
}

void CDiaContentMerge::CopyToContentTree() {
    QTreeWidgetItem* source = KeywordTree()->currentItem();
    QTreeWidgetItem* target = ContentTree()->currentItem();
    if (!source) return Inform(Str::MsgSelectKeywordSource);
    if (!target) return Inform(Str::MsgSelectContentTarget);
    if (!FitsBelow(source, target)) return Inform(Str::MsgTreeTooDeep);
    CopyInto(source, target);
    target->setExpanded(true);
    m_contentTreeChanged = true;
}

void CDiaContentMerge::DeleteLeft() {
    if (!KeywordTree()->currentItem()) return Inform(Str::MsgSelectKeywordEntryToDelete);
    // No is the default button here; for the content tree below it is Yes.
    if (!Ask(Str::AskDeleteKeywordTreeBranch, MB_DEFBUTTON2)) return;
    DeleteSelected(KeywordTree());
    // The last hit may lie in the deleted branch, and the next search would start from a dangling
    // pointer.
    m_lastFoundLeft = nullptr;
    m_keywordTreeChanged = true;
    // Passed to the save along with the tree, so that it knows entries were removed and not just
    // added.
    m_keywordEntriesDeleted = true;
}

void CDiaContentMerge::DeleteRight() {
    if (!ContentTree()->currentItem()) return Inform(Str::MsgSelectContentEntryToDelete);
    if (!Ask(Str::AskDeleteContentBranch, 0)) return;
    DeleteSelected(ContentTree());
    m_lastFoundRight = nullptr;
    m_contentTreeChanged = true;
}

void CDiaContentMerge::FindLeft(bool fromTop) {
    // Without a new hit the last one is kept, so a further search starts from the same entry
    // again.
    if (fromTop) m_lastFoundLeft = nullptr;
    if (QTreeWidgetItem* found =
            CCtrlItem::FindTreeItemByText(KeywordTree(), GetDlgItemText(Ids::LeftFind), m_lastFoundLeft))
        m_lastFoundLeft = found;
}

void CDiaContentMerge::FindRight(bool fromTop) {
    if (fromTop) m_lastFoundRight = nullptr;
    if (QTreeWidgetItem* found =
            CCtrlItem::FindTreeItemByText(ContentTree(), GetDlgItemText(Ids::RightFind), m_lastFoundRight))
        m_lastFoundRight = found;
}

void CDiaContentMerge::OnOK() {
    const int controls[] = {Ids::CopyLeft, Ids::CopyRight, Ids::LeftDelete, Ids::RightDelete,
                            Ids::Folders,  Ids::Ok,        Ids::Cancel};
    // The controls that could change the trees, switch the folder or close the dialog are off
    // while the save runs.
    for (int id : controls) EnableDlgItem(id, false);
    COpContentMergeSave save(m_databasePath);
    // Only changed trees are handed over, each as a full copy of its entries. The root is left
    // out, as it is not an entry of its own.
    if (m_keywordTreeChanged && Root(KeywordTree()))
        save.SetKeywordTree(EntriesBelow(Root(KeywordTree())), m_keywordEntriesDeleted);
    if (m_contentTreeChanged && m_folder >= 0 && Root(ContentTree()))
        save.SetContentTree(m_folder, EntriesBelow(Root(ContentTree())));
    {
        // The block ends the life of the progress window before the dialog closes. It is shown
        // only when the keyword tree changed.
        CDiaStatus1 progress(this);
        progress.setWindowTitle(LoadString(Str::TitleSaveAndRebuild));
        if (m_keywordTreeChanged) progress.ShowCentered();
        try {
            save.Run(&progress);
        } catch (...) {
            // Nothing was written: the user may try again or cancel.
            for (int id : controls) EnableDlgItem(id, true);
            // Passed on after the controls are usable again; EndDialog is skipped, so the dialog
            // stays open with the edits.
            throw;
        }
    }
    EndDialog(IDOK);
}

void CDiaContentMerge::Inform(int textId) {
    ZvMessageBox(this, LoadString(textId), LoadString(Str::CaptionInformation), MB_OK | MB_ICONINFORMATION);
}

// With 0 as defaultButton, Yes is the default. Closing the box without Yes counts as a no.
bool CDiaContentMerge::Ask(int textId, unsigned defaultButton) {
    return ZvMessageBox(this, LoadString(textId), LoadString(Str::CaptionQuestion),
                        MB_YESNO | MB_ICONQUESTION | defaultButton) == IDYES;
}

void CDiaContentMerge::OnHelpKey() {
    SendHelpTopic(kHelpTopic);
}

}  // namespace zv
