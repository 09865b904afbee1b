#include "CDiaKeywordTree.h"

#include <QCloseEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QTimer>

#include "CConnectionRegistry.h"
#include "CCtrlItem.h"
#include "CDataKeywordTree.h"
#include "CDiaContentText.h"
#include "CDiaStatus1.h"
#include "CDiaStichwortDet.h"
#include "CMainFrameHub.h"
#include "CMyTreeCtrl.h"
#include "CRecKeywordTree.h"
#include "CServices.h"
#include "CSqliteDatabase.h"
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

constexpr int kHelpTopic = 81;
constexpr int kLoadDelayMs = 100;
constexpr int kSaveRange = 1000;
constexpr int kMaxMessageName = 54;

}  // namespace

CDiaKeywordTree::CDiaKeywordTree(const QString& databasePath, QWidget* parent)
    : CDialogBase(QString::fromLatin1(DlgCDiaKeywordTree::kTemplate), parent), m_databasePath(databasePath) {}

QWidget* CDiaKeywordTree::CreateCustomControl(const CControlTemplate& control, QWidget* parent) {
    if (control.id != DlgCDiaKeywordTree::Tree) return nullptr;
    m_tree = new CMyTreeCtrl(parent);
    return m_tree;
}

QListWidget* CDiaKeywordTree::Keywords() const {
    return Item<QListWidget>(DlgCDiaKeywordTree::Keywords);
}

bool CDiaKeywordTree::OnInitDialog() {
    CheckDlgButton(DlgCDiaKeywordTree::ModeInsert, true);
    m_tree->SetStoreParent([this](int dragged, int target) { return AllowDrop(dragged, target); });
    connect(m_tree, &CMyTreeCtrl::DropDone, this, [this] { m_changed = true; });
    connect(m_tree, &QTreeWidget::currentItemChanged, this, [this] { ShowSelection(); });
    connect(Keywords(), &QListWidget::itemDoubleClicked, this, [this] { InsertKeyword(); });
    auto* filter = Item<QLineEdit>(DlgCDiaKeywordTree::Filter);
    connect(filter, &QLineEdit::textChanged, this,
            [this](const QString& text) { SelectFirstStartingWith(Keywords(), text); });
    connect(filter, &QLineEdit::returnPressed, this, [this, filter] {
        InsertKeyword();
        filter->clear();
        filter->setFocus();
    });
    connect(Item<QLineEdit>(DlgCDiaKeywordTree::FindText), &QLineEdit::textChanged, this,
            [this] { Find(true); });
    QTimer::singleShot(kLoadDelayMs, this, [this] { Load(); });
    return true;
}

void CDiaKeywordTree::Load() {
    FillKeywordList(Keywords(), m_databasePath);
    CDiaStatus1 progress(this);
    progress.setWindowTitle(LoadString(Str::TitleLoadTree));
    progress.ShowCentered();
    CDataKeywordTree::LoadTree(m_tree, m_databasePath, &progress);
    QTreeWidgetItem* chosen = m_selectNode >= 0 ? ItemWithData(m_tree, m_selectNode) : nullptr;
    if (chosen) {
        m_tree->setCurrentItem(chosen);
        m_tree->scrollToItem(chosen);
    } else if (m_tree->topLevelItemCount() > 0) {
        m_tree->topLevelItem(0)->setExpanded(true);
    }
}

void CDiaKeywordTree::OnCommand(int id) {
    switch (id) {
        case DlgCDiaKeywordTree::InsertKeyword:
            return InsertKeyword();
        case DlgCDiaKeywordTree::InsertText:
            return InsertText();
        case DlgCDiaKeywordTree::DeleteEntry:
            return DeleteEntry();
        case DlgCDiaKeywordTree::NewKeyword:
            return NewKeyword();
        case DlgCDiaKeywordTree::FindNext:
            return Find(false);
        case DlgCDiaKeywordTree::SaveAndClose:
            return SaveAndClose();
        default:
            break;
    }
}

void CDiaKeywordTree::InsertKeyword() {
    if (!m_tree->currentItem()) return Inform(Str::MsgSelectTreeParent);
    QListWidgetItem* keyword = Keywords()->currentItem();
    if (!keyword || !keyword->isSelected()) return Inform(Str::MsgSelectKeywordToInsert);
    Place(keyword->data(Qt::UserRole).toInt(), keyword->text());
}

void CDiaKeywordTree::InsertText() {
    if (!m_tree->currentItem()) return Inform(Str::MsgSelectTreeParent);
    CDiaContentText text(this);
    if (text.DoModal() != IDOK) return;
    Place(-1, text.GetText());
}

void CDiaKeywordTree::Place(qint32 keyword, const QString& label) {
    QTreeWidgetItem* selected = m_tree->currentItem();
    const qint32 node = CCtrlItem::ItemData(selected);
    auto db = CConnectionRegistry::ForPath(m_databasePath);
    CSqliteTransaction transaction(*db);
    if (IsDlgButtonChecked(DlgCDiaKeywordTree::ModeReplace)) {
        selected->setText(0, label);
        CSqliteStatement replace = db->Prepare(
            QStringLiteral("UPDATE Tbl_KeywordTree SET KT_Name = ?, KT_NrStichwort = ? WHERE KT_Nr = ?"));
        replace.BindText(1, label);
        replace.BindInt(2, keyword);
        replace.BindInt(3, node);
        replace.Execute();
    } else {
        const int level = EntryDepth(selected) + 1;
        if (level > CDataKeywordTree::kMaxLevel) return Inform(Str::MsgTreeTooDeep);
        // The row is written as the tree shows it, so that Escape leaves the table consistent.
        CRecKeywordTree rs(m_databasePath);
        rs.Open();
        const qint32 nr = rs.AddNode(keyword, label, qMax(0, node), qint16(level), -1);
        QTreeWidgetItem* item = InsertTreeItemSorted(m_tree, selected, label);
        SetTreeItemData(item, nr);
        selected->setExpanded(true);
        int counter = 1;
        CDataKeywordTree::Renumber(rs, m_tree->topLevelItem(0), 0, counter);
        rs.Close();
    }
    transaction.Commit();
    m_changed = true;
    ShowSelection();
}

void CDiaKeywordTree::DeleteEntry() {
    if (!m_tree->currentItem()) return Inform(Str::MsgSelectTreeEntryToDelete);
    if (ZvMessageBox(this, LoadString(Str::AskDeleteTreeEntry), LoadString(Str::CaptionQuestion),
                     MB_YESNO | MB_ICONQUESTION) != IDYES)
        return;
    CDataKeywordTree::DeleteSelectedNode(m_tree, m_databasePath);
    m_tree->setCurrentItem(m_tree->topLevelItem(0));
    m_lastFound = nullptr;
    m_changed = true;
}

void CDiaKeywordTree::NewKeyword() {
    CDiaStichwortDet keyword(m_databasePath, this);
    if (keyword.DoModal() != IDOK || keyword.GetStichwortNr() < 0) return;
    auto* item = new QListWidgetItem(keyword.GetName());
    item->setData(Qt::UserRole, keyword.GetStichwortNr());
    Keywords()->addItem(item);
    Keywords()->setCurrentItem(item);
    if (CMainFrameHub* hub = CMainFrameHub::Current())
        hub->SendUserMessage(
            {UM_KEYWORD_ADDED_ALL, keyword.GetName().left(kMaxMessageName), keyword.GetStichwortNr()});
}

void CDiaKeywordTree::Find(bool fromTop) {
    const QString text = GetDlgItemText(DlgCDiaKeywordTree::FindText);
    if (fromTop) m_lastFound = nullptr;
    if (QTreeWidgetItem* found = CCtrlItem::FindTreeItemByText(m_tree, text, m_lastFound))
        m_lastFound = found;
}

void CDiaKeywordTree::ShowSelection() {
    QTreeWidgetItem* item = m_tree->currentItem();
    if (!item) return;
    const qint32 node = CCtrlItem::ItemData(item);
    SetDlgItemText(DlgCDiaKeywordTree::NodeNumber, QString::number(node));
    SetDlgItemText(
        DlgCDiaKeywordTree::NodeType,
        LoadString(NodeKeyword(m_databasePath, node) > 0 ? Str::TextKeywordEntry : Str::TextTextEntry));
}

bool CDiaKeywordTree::AllowDrop(int dragged, int target) {
    QTreeWidgetItem* draggedItem = ItemWithData(m_tree, dragged);
    QTreeWidgetItem* targetItem = ItemWithData(m_tree, target);
    if (!draggedItem || !targetItem) return false;
    if (EntryDepth(targetItem) + SubtreeHeight(draggedItem) > CDataKeywordTree::kMaxLevel) {
        Inform(Str::MsgTreeTooDeep);
        return false;
    }
    return true;
}

void CDiaKeywordTree::SaveAndClose() {
    for (int id : {int(DlgCDiaKeywordTree::InsertKeyword), int(DlgCDiaKeywordTree::InsertText),
                   int(DlgCDiaKeywordTree::DeleteEntry), int(DlgCDiaKeywordTree::NewKeyword),
                   int(DlgCDiaKeywordTree::SaveAndClose), int(DlgCDiaKeywordTree::FindNext),
                   int(DlgCDiaKeywordTree::ModeInsert), int(DlgCDiaKeywordTree::ModeReplace)})
        EnableDlgItem(id, false);
    SaveTree();
    EndDialog(IDOK);
}

void CDiaKeywordTree::OnCancel() {
    if (m_closing) SaveTree();
    EndDialog(IDCANCEL);
}

void CDiaKeywordTree::closeEvent(QCloseEvent* event) {
    m_closing = true;
    CDialogBase::closeEvent(event);
    m_closing = false;
}

void CDiaKeywordTree::keyPressEvent(QKeyEvent* event) {
    // Enter alone does nothing (the filter field takes its own).
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) return event->accept();
    CDialogBase::keyPressEvent(event);
}

void CDiaKeywordTree::SaveTree() {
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
        position = (position + 1) % kSaveRange;
        progress.SetPos(position);
    });
    rs.Close();
    progress.setWindowTitle(LoadString(Str::TitleUpdateDatabase));
    CDataKeywordTree::DeriveKeywordLinks(*db, &progress);
    transaction.Commit();
    m_changed = false;
}

void CDiaKeywordTree::Inform(int textId) {
    ZvMessageBox(this, LoadString(textId), LoadString(Str::CaptionInformation), MB_OK | MB_ICONINFORMATION);
}

void CDiaKeywordTree::OnHelpKey() {
    SendHelpTopic(kHelpTopic);
}

}  // namespace zv
