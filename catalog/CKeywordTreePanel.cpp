/*
 * Connects the controls of a keyword-tree pane with the tree data and keeps the list of checked
 * paths in step with the check boxes. A toggle by the user arrives in OnItemChanged, goes through
 * MarkChanged, which emits Changed and starts a short timer, and ends in RefreshList. Changes made
 * by the pane itself run under CQuiet, so they do not come back as user edits; commands that count
 * as edits report the change themselves afterwards. Loading the tree or deleting an entry
 * invalidates remembered items, so both reset the search positions.
 */
#include "CKeywordTreePanel.h"

#include <QAbstractButton>
#include <QHeaderView>
#include <QLineEdit>
#include <QMenu>
#include <QScrollBar>
#include <QTreeWidget>
#include <algorithm>
#include <optional>
#include <utility>
#include <vector>

#include "CConnectionRegistry.h"
#include "CCtrlItem.h"
#include "CDataKeywordTree.h"
#include "CDiaKeyText.h"
#include "CDiaKeywordList.h"
#include "CDiaKeywordTreeItemType.h"
#include "CDiaStatus1.h"
#include "CErrorBoundary.h"
#include "CServices.h"
#include "CSqliteDatabase.h"
#include "CStringTable.h"
#include "StringIds.h"
#include "WinTypes.h"

namespace zv {

namespace {

// The timer is single-shot and each start begins the interval again, so a burst of check changes
// leads to one refresh of the list.
constexpr int kRefreshMs = 10;

// Sets a flag for the lifetime of the guard and restores it after.
class CQuiet {
  public:
    // Remembers the old value instead of assuming false, because guards nest: LoadTree holds one
    // while MakeCheckable and FillList set their own, and the end of an inner guard must leave
    // m_quiet true.
    explicit CQuiet(bool& flag) : m_flag(flag), m_was(flag) { m_flag = true; }
    ~CQuiet() { m_flag = m_was; }
    CQuiet(const CQuiet&) = delete;
    CQuiet& operator=(const CQuiet&) = delete;

  private:
    bool& m_flag;
    bool m_was;
};

// Begins with the children, so the item passed in gets no box itself. Entries that are already
// checkable keep their state, which lets this run again after an insertion without losing checks.
// setCheckState raises itemChanged, so the caller has to be quiet.
void MakeItemsCheckable(QTreeWidgetItem* item) {
    for (int i = 0; i < item->childCount(); ++i) {
        QTreeWidgetItem* child = item->child(i);
        if (!(child->flags() & Qt::ItemIsUserCheckable)) {
            child->setFlags(child->flags() | Qt::ItemIsUserCheckable);
            child->setCheckState(0, Qt::Unchecked);
        }
        MakeItemsCheckable(child);
    }
}

// Every entry of the tree in pre-order.
std::vector<QTreeWidgetItem*> Entries(QTreeWidget* tree) {
    std::vector<QTreeWidgetItem*> items;
    // An empty tree has no first item from which the walk could start.
    if (tree->topLevelItemCount() == 0) return items;
    for (QTreeWidgetItem* item = tree->topLevelItem(0); item; item = CCtrlItem::NextInTreeOrder(tree, item))
        items.push_back(item);
    return items;
}

}  // namespace

CKeywordTreePanel::CKeywordTreePanel(const CControls& controls, const QString& databasePath,
                                     QWidget* messageParent)
    : QObject(messageParent),
      m_controls(controls),
      m_databasePath(databasePath),
      m_messageParent(messageParent) {
    m_refresh.setSingleShot(true);
    m_refresh.setInterval(kRefreshMs);
    connect(&m_refresh, &QTimer::timeout, this, &CKeywordTreePanel::RefreshList);
    QTreeWidget* tree = m_controls.tree;
    tree->setHeaderHidden(true);
    tree->setColumnCount(1);
    tree->setSelectionBehavior(QAbstractItemView::SelectRows);
    tree->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(tree, &QTreeWidget::itemChanged, this, &CKeywordTreePanel::OnItemChanged);
    connect(tree, &QTreeWidget::customContextMenuRequested, this, &CKeywordTreePanel::OnContextMenu);
    // Turns a member function into a slot that runs inside CErrorBoundary with the pane's message
    // parent. It is used for adding and deleting entries, which work on the database.
    const auto guarded = [this](void (CKeywordTreePanel::*handler)()) {
        return [this, handler] {
            CErrorBoundary::Run(m_messageParent, [this, handler] { (this->*handler)(); });
        };
    };
    connect(m_controls.findText, &QLineEdit::textChanged, this, [this] { OnFind(false); });
    connect(m_controls.findNext, &QAbstractButton::clicked, this, [this] { OnFind(true); });
    if (m_controls.firstMarked)
        connect(m_controls.firstMarked, &QAbstractButton::clicked, this, [this] {
            // A null start begins the search for checked entries anew; the "next" button below
            // continues from the entry stored here.
            m_lastChecked = CCtrlItem::GetNextCheckedTreeItem(m_controls.tree, nullptr, true);
        });
    if (m_controls.nextMarked)
        connect(m_controls.nextMarked, &QAbstractButton::clicked, this, [this] {
            m_lastChecked = CCtrlItem::GetNextCheckedTreeItem(m_controls.tree, m_lastChecked, true);
        });
    connect(m_controls.addEntry, &QAbstractButton::clicked, this, guarded(&CKeywordTreePanel::OnAddEntry));
    connect(m_controls.deleteEntry, &QAbstractButton::clicked, this,
            guarded(&CKeywordTreePanel::OnDeleteEntry));
    connect(m_controls.clearMarks, &QAbstractButton::clicked, this, &CKeywordTreePanel::OnClearMarks);
    if (m_controls.removeListEntry)
        connect(m_controls.removeListEntry, &QAbstractButton::clicked, this,
                &CKeywordTreePanel::OnRemoveListEntry);
    if (m_controls.list) {
        m_controls.list->setColumnCount(1);
        m_controls.list->setHeaderLabels({QStringLiteral("Test")});
        m_controls.list->setColumnWidth(0, 500);
        m_controls.list->setRootIsDecorated(false);
        connect(m_controls.list, &QTreeWidget::itemClicked, this, &CKeywordTreePanel::OnListClicked);
    }
}

void CKeywordTreePanel::LoadTree() {
    // Filling the tree and restoring its checks would otherwise reach OnItemChanged as if the user
    // had toggled boxes.
    const CQuiet quiet(m_quiet);
    // A form still being made loads its tree without a window of its own: the progress window would take
    // the activation from the form that is about to show.
    std::optional<CDiaStatus1> progress;
    if (m_messageParent->isVisible()) {
        progress.emplace(m_messageParent);
        progress->setWindowTitle(LoadString(Str::TitleLoadTree));
        progress->ShowCentered();
    }
    // The entries checked stay checked (those that are gone drop out): the picture and the user's unsaved
    // checks are still the same.
    const QString checked = CCtrlItem::GetTreeCheckedData(m_controls.tree);
    CDataKeywordTree::LoadTree(m_controls.tree, m_databasePath, progress ? &*progress : nullptr);
    // The boxes have to exist before the saved checks are put back, since making an entry
    // checkable sets it to unchecked.
    MakeCheckable();
    CCtrlItem::SetTreeCheckedData(m_controls.tree, checked);
    FillList();
    // Both may point to items from before the load, so neither may be used as a starting point
    // again.
    m_lastFound = nullptr;
    m_lastChecked = nullptr;
}

void CKeywordTreePanel::MakeCheckable() {
    const CQuiet quiet(m_quiet);
    for (int i = 0; i < m_controls.tree->topLevelItemCount(); ++i)
        MakeItemsCheckable(m_controls.tree->topLevelItem(i));
}

// Clears first because PasteNodesOf only adds checks. Neither step emits Changed: showing a
// picture's stored links is not an edit.
void CKeywordTreePanel::LoadPictureNodes(qint32 picture) {
    {
        const CQuiet quiet(m_quiet);
        CCtrlItem::ClearTreeChecks(m_controls.tree);
    }
    PasteNodesOf(picture);
}

// Adds to the checks that are already set. The result tells whether the picture has link rows,
// even if the tree holds no entry for them. Changed is not emitted, so a caller that treats
// pasting as an edit has to act on the result itself.
bool CKeywordTreePanel::PasteNodesOf(qint32 picture) {
    bool any = false;
    {
        const CQuiet quiet(m_quiet);
        CSqliteStatement links =
            CConnectionRegistry::ForPath(m_databasePath)
                ->PrepareCached(QStringLiteral("SELECT LBST_NrContent FROM Tbl_LnkBildStichwortTree "
                                               "WHERE LBST_NrBild = ? ORDER BY LBST_NrContent"));
        links.BindInt(1, picture);
        while (links.Step()) {
            CCtrlItem::CheckTreeItemByData(m_controls.tree, static_cast<int>(links.ColumnInt64(0)));
            any = true;
        }
    }
    FillList();
    return any;
}

void CKeywordTreePanel::AddPictureNodeLinks(qint32 picture) {
    CDataKeywordTree::AddPictureNodeLinks(m_controls.tree, m_databasePath, picture);
}

void CKeywordTreePanel::RemovePictureNodeLinks(qint32 picture, int& removed) {
    CDataKeywordTree::RemovePictureNodeLinks(m_controls.tree, m_databasePath, picture, removed);
}

// Quiet and without a list refresh; OnClearMarks follows it with MarkChanged to report the change
// and update the list.
void CKeywordTreePanel::ClearChecks() {
    const CQuiet quiet(m_quiet);
    CCtrlItem::ClearTreeChecks(m_controls.tree);
}

bool CKeywordTreePanel::HasCheckedEntries() const {
    const std::vector<QTreeWidgetItem*> items = Entries(m_controls.tree);
    return std::any_of(items.begin(), items.end(),
                       [](const QTreeWidgetItem* item) { return item->checkState(0) == Qt::Checked; });
}

QList<int> CKeywordTreePanel::CheckedNodes() const {
    QList<int> nodes;
    for (QTreeWidgetItem* item : Entries(m_controls.tree)) {
        // Entries with data of 0 or below, such as the root, are not nodes that a picture can be
        // linked to. HasCheckedEntries does not make this distinction.
        if (item->checkState(0) == Qt::Checked && CCtrlItem::ItemData(item) > 0)
            nodes << CCtrlItem::ItemData(item);
    }
    return nodes;
}

bool CKeywordTreePanel::CheckSelectedEntry() {
    QTreeWidgetItem* selected = m_controls.tree->currentItem();
    if (!selected || !(selected->flags() & Qt::ItemIsUserCheckable)) return false;
    {
        // Holds back the report from itemChanged, so that MarkChanged below reports the command
        // once, even when the entry was already checked. The guard does not stop the search field:
        // clearing its text still runs OnFind through textChanged.
        const CQuiet quiet(m_quiet);
        selected->setCheckState(0, Qt::Checked);
        m_controls.findText->clear();
    }
    MarkChanged();
    return true;
}

qint32 CKeywordTreePanel::SelectedNode() const {
    QTreeWidgetItem* selected = m_controls.tree->currentItem();
    return selected ? CCtrlItem::ItemData(selected) : -1;
}

void CKeywordTreePanel::SetEnabled(bool enable) {
    // The casts give the controls one common pointer type for the loop. Controls that the template
    // lacks are null and are skipped.
    for (QWidget* control :
         {static_cast<QWidget*>(m_controls.tree), static_cast<QWidget*>(m_controls.findText),
          static_cast<QWidget*>(m_controls.findNext), static_cast<QWidget*>(m_controls.addEntry),
          static_cast<QWidget*>(m_controls.deleteEntry), static_cast<QWidget*>(m_controls.clearMarks),
          static_cast<QWidget*>(m_controls.list), static_cast<QWidget*>(m_controls.removeListEntry)}) {
        if (control) control->setEnabled(enable);
    }
}

void CKeywordTreePanel::OnItemChanged(QTreeWidgetItem* item) {
    static_cast<void>(item);
    // Only the user's own toggles reach here: the pane's changes are made quietly.
    if (m_quiet || !m_changesCount) return;
    MarkChanged();
}

void CKeywordTreePanel::MarkChanged() {
    if (m_changesCount) emit Changed();
    m_refresh.start();
}

void CKeywordTreePanel::RefreshList() {
    // A direct call takes the place of the pending refresh, which would otherwise run a second
    // time.
    m_refresh.stop();
    if (!m_controls.list) return;
    // The selection is kept by item data and not by row, because refilling can replace or move the
    // rows.
    const int selected = CCtrlItem::GetListCtrlSelectedData(m_controls.list);
    FillList();
    if (selected >= 0) CCtrlItem::SelectListCtrlByData(m_controls.list, selected);
    if (CCtrlItem::HasTreeImages(m_controls.tree)) {
        // Setting an item's image raises itemChanged as well, which must not count as a toggle.
        const CQuiet quiet(m_quiet);
        CCtrlItem::RefreshTreeCheckImages(m_controls.tree);
    }
}

void CKeywordTreePanel::FillList() {
    if (!m_controls.list) return;
    const CQuiet quiet(m_quiet);
    // Laid out now, not from the event loop: the window's next paint shows the picture's entries.
    if (CCtrlItem::FillListCtrlWithCheckedTreeItems(m_controls.tree, m_controls.list))
        m_controls.list->doItemsLayout();
}

// Typing searches from the start, while the ">" button continues behind the last hit. The result
// replaces m_lastFound in both cases.
void CKeywordTreePanel::OnFind(bool fromLastHit) {
    m_lastFound = CCtrlItem::FindTreeItemByText(m_controls.tree, m_controls.findText->text(),
                                                fromLastHit ? m_lastFound : nullptr);
}

void CKeywordTreePanel::OnAddEntry() {
    if (!m_controls.tree->currentItem()) return Inform(Str::MsgSelectTreeEntryToAppendTo);
    // InsertNode decides which questions are needed and asks them through these callbacks. An
    // empty optional means that the user cancelled the dialog.
    CDataKeywordTree::CInsertDialogs dialogs{
        .askKind = [this]() -> std::optional<int> {
            CDiaKeywordTreeItemType kind(m_messageParent);
            if (kind.DoModal() != IDOK) return std::nullopt;
            return kind.GetKind();
        },
        .askKeyword = [this]() -> std::optional<std::pair<qint32, QString>> {
            CDiaKeywordList keywords(m_databasePath, m_messageParent);
            if (keywords.DoModal() != IDOK) return std::nullopt;
            return std::pair{keywords.GetKeywordNr(), keywords.GetKeywordName()};
        },
        .askText = [this]() -> std::optional<QString> {
            CDiaKeyText text(m_messageParent);
            if (text.DoModal() != IDOK) return std::nullopt;
            return text.GetText();
        },
        .tooDeep = [this] { Inform(Str::MsgTreeTooDeep); }};
    if (!CDataKeywordTree::InsertNode(m_controls.tree, m_databasePath, dialogs)) return;
    // Gives the new entry its box; the existing entries keep their checks. The edit concerns the
    // tree and not a picture, so EntriesEdited is emitted and not Changed.
    MakeCheckable();
    emit EntriesEdited();
}

void CKeywordTreePanel::OnDeleteEntry() {
    QTreeWidgetItem* selected = m_controls.tree->currentItem();
    if (!selected) return Inform(Str::MsgSelectTreeEntryToDeleteWithSubtree);
    // The root carries 0 and is refused here, so the whole tree cannot be deleted with one
    // command.
    if (CCtrlItem::ItemData(selected) <= 0) return Inform(Str::MsgTreeEntryNotDeletable);
    if (ZvMessageBox(m_messageParent, LoadString(Str::AskDeleteTreeEntryWithSubtree),
                     LoadString(Str::CaptionQuestion), MB_YESNO | MB_ICONQUESTION) != IDYES)
        return;
    {
        // The block ends the progress window and the quiet state before the list is refilled and
        // listeners are told.
        CDiaStatus1 progress(m_messageParent);
        progress.setWindowTitle(LoadString(Str::TitleUpdateDatabase));
        progress.ShowCentered();
        const CQuiet quiet(m_quiet);
        CDataKeywordTree::DeleteSelectedNode(m_controls.tree, m_databasePath);
    }
    // The deleted subtree may have contained either item.
    m_lastFound = nullptr;
    m_lastChecked = nullptr;
    FillList();
    emit EntriesEdited();
}

void CKeywordTreePanel::OnClearMarks() {
    ClearChecks();
    MarkChanged();
}

void CKeywordTreePanel::OnRemoveListEntry() {
    QTreeWidgetItem* row = m_controls.list->currentItem();
    // A row can be current without being selected, so both are required before anything is
    // removed.
    if (!row || !row->isSelected()) return Inform(Str::MsgSelectListEntryToDelete);
    // The row's own entry, whatever the tree selected since.
    const int node = CCtrlItem::ItemData(row);
    delete row;
    {
        const CQuiet quiet(m_quiet);
        for (QTreeWidgetItem* item : Entries(m_controls.tree)) {
            if (CCtrlItem::ItemData(item) == node) item->setCheckState(0, Qt::Unchecked);
        }
    }
    // The row is already gone, so the signal is emitted directly, without the delayed refresh that
    // MarkChanged would start.
    if (m_changesCount) emit Changed();
}

void CKeywordTreePanel::OnListClicked() {
    QTreeWidgetItem* row = m_controls.list->currentItem();
    if (!row || !row->isSelected() || CCtrlItem::ItemData(row) < 0) return;
    CCtrlItem::SelectTreeItemByData(m_controls.tree, CCtrlItem::ItemData(row));
    // Selecting a deeply indented entry can scroll the tree sideways; this brings its left edge
    // back into view.
    m_controls.tree->horizontalScrollBar()->setValue(0);
}

void CKeywordTreePanel::OnContextMenu(const QPoint& at) {
    QTreeWidgetItem* item = m_controls.tree->itemAt(at);
    // Adding and deleting work on the current item, so a right click on an entry makes it current
    // first. A click on empty space keeps the previous one.
    if (item) m_controls.tree->setCurrentItem(item);
    QMenu menu(m_controls.tree);
    // Goes through the button, so the menu shares its guarded handler and does nothing while the
    // button is disabled.
    menu.addAction(LoadString(Str::MenuInsertTreeEntry), this, [this] { m_controls.addEntry->click(); });
    menu.addAction(LoadString(Str::MenuDeleteTreeEntry), this, [this] { m_controls.deleteEntry->click(); });
    menu.addSeparator();
    QAction* load = menu.addAction(LoadString(Str::MenuLoadAssignedPictures));
    menu.addSeparator();
    QAction* copy = menu.addAction(QStringLiteral("Alle Zuordnungen kopieren"));
    QAction* paste = menu.addAction(QStringLiteral("Kopierte Zuordnungen einfügen"));
    // Asked each time the menu opens; without a canPaste function the entry stays disabled.
    paste->setEnabled(m_menu.canPaste && m_menu.canPaste());
    const std::pair<QAction*, std::function<void()>*> actions[] = {
        {load, &m_menu.loadPictures}, {copy, &m_menu.copy}, {paste, &m_menu.paste}};
    for (const auto& [action, run] : actions) {
        // An action for which the form supplied no function is hidden.
        action->setVisible(static_cast<bool>(*run));
        if (*run)
            connect(action, &QAction::triggered, this,
                    [this, run = *run] { CErrorBoundary::Run(m_messageParent, run); });
    }
    // The position is relative to the viewport and not to the tree widget with its frame.
    menu.exec(m_controls.tree->viewport()->mapToGlobal(at));
}

void CKeywordTreePanel::Inform(int textId) {
    ZvMessageBox(m_messageParent, LoadString(textId), LoadString(Str::CaptionInformation),
                 MB_OK | MB_ICONINFORMATION);
}

}  // namespace zv
