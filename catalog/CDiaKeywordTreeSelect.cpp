/*
 * Lets the user pick a keyword-tree entry, with a text search and a way into the tree editor. The
 * tree is loaded by a short timer after the dialog has been set up, and again after the editor
 * ends with OK. The chosen entry number is kept in the settings, read back in the constructor and
 * selected again on each load. The mode decides only the title and the help topic here.
 */
#include "CDiaKeywordTreeSelect.h"

#include <QKeyEvent>
#include <QLineEdit>
#include <QTimer>
#include <QTreeWidget>

#include "CCtrlItem.h"
#include "CDataKeywordTree.h"
#include "CDiaKeywordTree.h"
#include "CDiaStatus1.h"
#include "CServices.h"
#include "CSettingsStore.h"
#include "CStringTable.h"
#include "DlgCDiaKeywordTreeSelect.h"
#include "HelpTopic.h"
#include "KeywordTreeEntries.h"
#include "StringIds.h"
#include "WinTypes.h"

namespace zv {

namespace {

constexpr int kLoadDelayMs = 100;
constexpr int kHelpTopicChoose = 82;
constexpr int kHelpTopicSearch = 86;
const QString kSection = QStringLiteral("KeyWordtree");
const QString kKey = QStringLiteral("IDSelItem");

}  // namespace

CDiaKeywordTreeSelect::CDiaKeywordTreeSelect(const QString& databasePath, CSettingsStore& settings,
                                             QWidget* parent)
    : CDialogBase(QString::fromLatin1(DlgCDiaKeywordTreeSelect::kTemplate), parent),
      m_databasePath(databasePath),
      m_settings(settings),
      m_selected(settings.GetInt(kSection, kKey, -1)) {}

QTreeWidget* CDiaKeywordTreeSelect::Tree() const {
    return Item<QTreeWidget>(DlgCDiaKeywordTreeSelect::Tree);
}

bool CDiaKeywordTreeSelect::OnInitDialog() {
    connect(Item<QLineEdit>(DlgCDiaKeywordTreeSelect::FindText), &QLineEdit::textChanged, this,
            [this] { Find(true); });
    connect(Tree(), &QTreeWidget::itemDoubleClicked, this, [this](QTreeWidgetItem* item) {
        // Only a leaf is chosen by double click. On an entry with children the double click is
        // left to the tree, which expands or collapses it; such an entry can still be chosen with
        // the OK button.
        if (item->childCount() == 0) StoreSelection();
    });
    // The load is put off until the event loop runs, so the dialog can appear before the progress
    // window. The mode is read at that point too.
    QTimer::singleShot(kLoadDelayMs, this, [this] {
        setWindowTitle(LoadString(m_mode == 1 ? Str::TitleHierarchicalSearch : Str::TitleChooseKeyword));
        Load();
        GotoDlgCtrl(DlgCDiaKeywordTreeSelect::FindText);
    });
    return true;
}

void CDiaKeywordTreeSelect::Load() {
    CDiaStatus1 progress(this);
    progress.setWindowTitle(LoadString(Str::TitleLoadTree));
    progress.ShowCentered();
    CDataKeywordTree::LoadTree(Tree(), m_databasePath, &progress);
    // The last hit points to an item from before the load, so the search must not continue from
    // it.
    m_lastFound = nullptr;
    // The entry last stored is selected, not the one that was current before a reload. With -1 or
    // a number no longer in the tree, the first top-level entry is expanded.
    QTreeWidgetItem* remembered = m_selected >= 0 ? ItemWithData(Tree(), m_selected) : nullptr;
    if (remembered) {
        remembered->setExpanded(true);
        Tree()->setCurrentItem(remembered);
        Tree()->scrollToItem(remembered);
    } else if (Tree()->topLevelItemCount() > 0) {
        Tree()->topLevelItem(0)->setExpanded(true);
    }
}

void CDiaKeywordTreeSelect::OnCommand(int id) {
    switch (id) {
        case DlgCDiaKeywordTreeSelect::FindNext:
            return Find(false);
        case DlgCDiaKeywordTreeSelect::Manage:
            return Manage();
        case DlgCDiaKeywordTreeSelect::Ok:
            return StoreSelection();
        default:
            break;
    }
}

// Typing starts again from the top, while the find-next button continues after the last hit.
// Without a match the last hit is kept, so the next search starts from the same place.
void CDiaKeywordTreeSelect::Find(bool fromTop) {
    if (fromTop) m_lastFound = nullptr;
    const QString text = GetDlgItemText(DlgCDiaKeywordTreeSelect::FindText);
    if (QTreeWidgetItem* found = CCtrlItem::FindTreeItemByText(Tree(), text, m_lastFound))
        m_lastFound = found;
}

void CDiaKeywordTreeSelect::Manage() {
    CDiaKeywordTree editor(m_databasePath, this);
    QTreeWidgetItem* current = Tree()->currentItem();
    // The editor opens on the entry that is current here, or on none with -1.
    editor.SetSelectNode(current ? CCtrlItem::ItemData(current) : -1);
    if (editor.DoModal() == IDOK) Load();
}

void CDiaKeywordTreeSelect::StoreSelection() {
    QTreeWidgetItem* current = Tree()->currentItem();
    if (!current) {
        ZvMessageBox(this, LoadString(Str::MsgSelectOneEntry), LoadString(Str::CaptionInformation),
                     MB_OK | MB_ICONINFORMATION);
        return;
    }
    m_selected = CCtrlItem::ItemData(current);
    // Stored only on a confirmed choice, so a cancel leaves the remembered entry as it was.
    m_settings.PutInt(kSection, kKey, m_selected);
    EndDialog(IDOK);
}

void CDiaKeywordTreeSelect::keyPressEvent(QKeyEvent* event) {
    // Enter is swallowed because a Qt dialog would otherwise press its default button, and a
    // search typed into the field could close the dialog.
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) return event->accept();
    CDialogBase::keyPressEvent(event);
}

void CDiaKeywordTreeSelect::OnHelpKey() {
    SendHelpTopic(m_mode == 1 ? kHelpTopicSearch : kHelpTopicChoose);
}

}  // namespace zv
