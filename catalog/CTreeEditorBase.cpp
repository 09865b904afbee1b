/*
 * Runs the shared part of a dialog that edits a tree of entries beside a keyword list.
 * CreateCustomControl must have made m_tree before OnInitDialog wires the signals and starts the
 * delayed load. Keywords and typed texts both end in Place, which has the derived class write the
 * entry and then updates the display; drops pass through AllowDrop before the tree moves anything.
 * Each tree item carries its entry number as item data, which ties the display to the stored rows.
 */
#include "CTreeEditorBase.h"

#include <QCloseEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QTimer>

#include "CCtrlItem.h"
#include "CDataKeywordTree.h"
#include "CDiaContentText.h"
#include "CDiaStatus1.h"
#include "CDiaStichwortDet.h"
#include "CErrorBoundary.h"
#include "CMainFrameHub.h"
#include "CMyTreeCtrl.h"
#include "CServices.h"
#include "CStringTable.h"
#include "DlgCDiaKeywordTree.h"
#include "HelpTopic.h"
#include "KeywordTreeEntries.h"
#include "ListSearch.h"
#include "StringIds.h"
#include "TreeItemSort.h"
#include "UserMessages.h"
#include "WinTypes.h"

namespace zv {

namespace {

namespace Ids = DlgCDiaKeywordTree;
constexpr int kLoadDelayMs = 100;
constexpr int kMaxMessageName = 54;

}  // namespace

CTreeEditorBase::CTreeEditorBase(const char* templateName, const QString& databasePath, int helpTopic,
                                 QWidget* parent)
    : CDialogBase(QString::fromLatin1(templateName), parent),
      m_databasePath(databasePath),
      m_helpTopic(helpTopic) {}

QWidget* CTreeEditorBase::CreateCustomControl(const CControlTemplate& control, QWidget* parent) {
    if (control.id != Ids::Tree) return nullptr;
    m_tree = new CMyTreeCtrl(parent);
    return m_tree;
}

QListWidget* CTreeEditorBase::Keywords() const {
    return Item<QListWidget>(Ids::Keywords);
}

bool CTreeEditorBase::OnInitDialog() {
    CheckDlgButton(Ids::ModeInsert, true);
    m_tree->SetStoreParent([this](int dragged, int target) { return AllowDrop(dragged, target); });
    connect(m_tree, &CMyTreeCtrl::DropDone, this, [this] {
        m_changed = true;
        CErrorBoundary::Run(this, [this] { AfterDrop(); });
    });
    connect(m_tree, &QTreeWidget::currentItemChanged, this, [this] { ShowSelection(); });
    connect(Keywords(), &QListWidget::itemDoubleClicked, this, [this] { InsertKeyword(); });
    auto* filter = Item<QLineEdit>(Ids::Filter);
    connect(filter, &QLineEdit::textChanged, this,
            [this](const QString& text) { SelectFirstStartingWith(Keywords(), text); });
    connect(filter, &QLineEdit::returnPressed, this, [this, filter] {
        InsertKeyword();
        filter->clear();
        filter->setFocus();
    });
    connect(Item<QLineEdit>(Ids::FindText), &QLineEdit::textChanged, this, [this] { Find(true); });
    // The delay lets the dialog appear before the load starts. With this as context the timer does
    // nothing once the dialog is destroyed.
    QTimer::singleShot(kLoadDelayMs, this, [this] { CErrorBoundary::Run(this, [this] { Load(); }); });
    return true;
}

void CTreeEditorBase::Load() {
    FillKeywordList(Keywords(), m_databasePath);
    CDiaStatus1 progress(this);
    progress.setWindowTitle(LoadString(Str::TitleLoadTree));
    progress.ShowCentered();
    LoadEntries(progress);
}

void CTreeEditorBase::OnCommand(int id) {
    switch (id) {
        case Ids::InsertKeyword:
            return InsertKeyword();
        case Ids::InsertText:
            return InsertText();
        case Ids::DeleteEntry:
            return DeleteEntry();
        case Ids::NewKeyword:
            return NewKeyword();
        case Ids::FindNext:
            return Find(false);
        case Ids::SaveAndClose:
            return SaveAndClose();
        default:
            break;
    }
}

void CTreeEditorBase::InsertKeyword() {
    if (!m_tree->currentItem()) return Inform(Str::MsgSelectTreeParent);
    QListWidgetItem* keyword = Keywords()->currentItem();
    // A list item can stay current without being selected, so both are tested before its number is
    // used.
    if (!keyword || !keyword->isSelected()) return Inform(Str::MsgSelectKeywordToInsert);
    Place(keyword->data(Qt::UserRole).toInt(), keyword->text());
}

void CTreeEditorBase::InsertText() {
    if (!m_tree->currentItem()) return Inform(Str::MsgSelectTreeParent);
    CDiaContentText text(this);
    if (text.DoModal() != IDOK) return;
    // -1 marks an entry that has text but no keyword.
    Place(-1, text.GetText());
}

void CTreeEditorBase::Place(qint32 keyword, const QString& label) {
    QTreeWidgetItem* selected = m_tree->currentItem();
    if (IsDlgButtonChecked(Ids::ModeReplace)) {
        // The tree item and its children stay in place, so the depth cannot grow and needs no
        // check.
        ReplaceEntry(CCtrlItem::ItemData(selected), keyword, label);
        selected->setText(0, label);
    } else {
        // The new entry sits one level below the selected one: under an entry at depth 2 it gets
        // level 3. A level equal to kMaxLevel is still allowed.
        const int level = EntryDepth(selected) + 1;
        if (level > CDataKeywordTree::kMaxLevel) return Inform(Str::MsgTreeTooDeep);
        InsertEntry(selected, keyword, label, level);
        selected->setExpanded(true);
    }
    m_changed = true;
    // A replaced entry remains the current item, so currentItemChanged does not fire and the
    // fields have to be refreshed here.
    ShowSelection();
}

void CTreeEditorBase::DeleteEntry() {
    if (!m_tree->currentItem()) return Inform(Str::MsgSelectTreeEntryToDelete);
    if (ZvMessageBox(this, LoadString(DeleteQuestion()), LoadString(Str::CaptionQuestion),
                     MB_YESNO | MB_ICONQUESTION) != IDYES)
        return;
    DeleteSelected();
    m_tree->setCurrentItem(m_tree->topLevelItem(0));
    // The last hit may lie in the removed branch; keeping the pointer would let the next search
    // start from a deleted item.
    m_lastFound = nullptr;
    m_changed = true;
}

void CTreeEditorBase::NewKeyword() {
    CDiaStichwortDet keyword(m_databasePath, this);
    // A number below zero counts as no keyword, so nothing is added or announced.
    if (keyword.DoModal() != IDOK || keyword.GetStichwortNr() < 0) return;
    auto* item = new QListWidgetItem(keyword.GetName());
    item->setData(Qt::UserRole, keyword.GetStichwortNr());
    Keywords()->addItem(item);
    Keywords()->setCurrentItem(item);
    if (CMainFrameHub* hub = CMainFrameHub::Current())
        hub->SendUserMessage(
            {UM_KEYWORD_ADDED_ALL, keyword.GetName().left(kMaxMessageName), keyword.GetStichwortNr()});
}

void CTreeEditorBase::Find(bool fromTop) {
    const QString text = GetDlgItemText(Ids::FindText);
    // Typing starts a fresh search, while FindNext goes on from the last hit. When nothing more is
    // found, m_lastFound stays as it is.
    if (fromTop) m_lastFound = nullptr;
    if (QTreeWidgetItem* found = CCtrlItem::FindTreeItemByText(m_tree, text, m_lastFound))
        m_lastFound = found;
}

void CTreeEditorBase::ShowSelection() {
    QTreeWidgetItem* item = m_tree->currentItem();
    // An emptied tree has no current item; the fields then keep their last values.
    if (!item) return;
    const qint32 entry = CCtrlItem::ItemData(item);
    SetDlgItemText(Ids::NodeNumber, QString::number(entry));
    SetDlgItemText(Ids::NodeType,
                   LoadString(EntryKeyword(entry) > 0 ? Str::TextKeywordEntry : Str::TextTextEntry));
}

bool CTreeEditorBase::AllowDrop(int dragged, int target) {
    QTreeWidgetItem* draggedItem = ItemWithData(m_tree, dragged);
    QTreeWidgetItem* targetItem = ItemWithData(m_tree, target);
    if (!draggedItem || !targetItem) return false;
    // The deepest entry of the moved branch lands at the target's depth plus the branch's height:
    // 3 and 2 give 5. This is tested before StoreDrop, so a drop that is too deep stores nothing.
    if (EntryDepth(targetItem) + SubtreeHeight(draggedItem) > CDataKeywordTree::kMaxLevel) {
        Inform(Str::MsgTreeTooDeep);
        return false;
    }
    return StoreDrop(dragged, target);
}

// The base accepts each drop without storing it; a derived class that writes drops at once
// overrides this.
bool CTreeEditorBase::StoreDrop(qint32 dragged, qint32 target) {
    Q_UNUSED(dragged);
    Q_UNUSED(target);
    return true;
}

void CTreeEditorBase::SaveAndClose() {
    // Locks the commands before saving, so that none of them can be started by its button while
    // SaveTree runs.
    for (int id : {int(Ids::InsertKeyword), int(Ids::InsertText), int(Ids::DeleteEntry), int(Ids::NewKeyword),
                   int(Ids::SaveAndClose), int(Ids::FindNext), int(Ids::ModeInsert), int(Ids::ModeReplace)})
        EnableDlgItem(id, false);
    SaveTree();
    EndDialog(IDOK);
}

void CTreeEditorBase::OnCancel() {
    // m_closing is set only while closeEvent runs, so the close box saves first and Escape ends
    // the dialog without SaveTree.
    if (m_closing) SaveTree();
    EndDialog(IDCANCEL);
}

void CTreeEditorBase::closeEvent(QCloseEvent* event) {
    m_closing = true;
    CDialogBase::closeEvent(event);
    m_closing = false;
}

void CTreeEditorBase::keyPressEvent(QKeyEvent* event) {
    // Enter alone does nothing (the filter field takes its own).
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) return event->accept();
    CDialogBase::keyPressEvent(event);
}

void CTreeEditorBase::Inform(int textId) {
    ZvMessageBox(this, LoadString(textId), LoadString(Str::CaptionInformation), MB_OK | MB_ICONINFORMATION);
}

void CTreeEditorBase::OnHelpKey() {
    SendHelpTopic(m_helpTopic);
}

}  // namespace zv
