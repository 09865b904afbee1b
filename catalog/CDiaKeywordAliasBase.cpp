/*
 * Runs two mirrored dialogs that link keywords and aliases. One list holds the owners, the other
 * the candidates; OwnsKeywords decides which is which. The links of the selected owner are kept in
 * m_state, and the assigned list is only a picture of them: each change goes to m_state first and
 * ShowAssigned then redraws. While m_selecting is set, a selection made by code does not count as
 * a change of owner, so such code calls OwnerChanged itself where one is meant. New, edited and
 * deleted keywords are also announced to the main frame.
 */
#include "CDiaKeywordAliasBase.h"

#include <QKeyEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QScopedValueRollback>

#include "CAppData.h"
#include "CCtrlLoad.h"
#include "CDbConnection.h"
#include "CDiaAlias.h"
#include "CDiaStichwortDet.h"
#include "CMainFrameHub.h"
#include "COpDeleteKeyword.h"
#include "CRecStichwort.h"
#include "CServices.h"
#include "CStringTable.h"
#include "DlgCDiaAliasStichwort.h"
#include "DlgCDiaStichwortAlias.h"
#include "HelpTopic.h"
#include "ListSearch.h"
#include "NameListBox.h"
#include "StringIds.h"
#include "UserMessages.h"
#include "WinTypes.h"

namespace zv {

namespace {

namespace Ids = DlgCDiaStichwortAlias;
namespace Other = DlgCDiaAliasStichwort;
// The code below uses the ids of one template for both dialogs. Only the assigned list differs,
// which is why its id is passed to the constructor.
static_assert(int(Ids::Keywords) == Other::Keywords && int(Ids::Aliases) == Other::Aliases &&
              int(Ids::KeywordSearch) == Other::KeywordSearch &&
              int(Ids::AliasSearch) == Other::AliasSearch && int(Ids::Assign) == Other::Assign &&
              int(Ids::Unassign) == Other::Unassign && int(Ids::KeywordNew) == Other::KeywordNew &&
              int(Ids::KeywordEdit) == Other::KeywordEdit &&
              int(Ids::KeywordDelete) == Other::KeywordDelete && int(Ids::AliasNew) == Other::AliasNew &&
              int(Ids::AliasEdit) == Other::AliasEdit && int(Ids::AliasDelete) == Other::AliasDelete);

// Names in the keyword messages are cut as the receivers' buffers were.
constexpr int kMaxMessageName = 54;

// The entries of a list filled by a loader, again as name entries that sort without regard to case.
void SortAsNames(QListWidget* list) {
    // Texts and numbers are copied out first, because clear deletes the items that hold them.
    std::vector<std::pair<QString, int>> entries;
    entries.reserve(size_t(list->count()));
    for (int i = 0; i < list->count(); ++i)
        entries.emplace_back(list->item(i)->text(), list->item(i)->data(Qt::UserRole).toInt());
    list->clear();
    for (const auto& entry : entries) AddNameEntry(list, entry.first, entry.second);
}

QString Text(const QListWidgetItem* item) {
    return item ? item->text() : QString();
}

}  // namespace

// The question about saving is handed to m_state as a callback, so that the state can ask without
// knowing this dialog. m_state is built from m_databasePath, which therefore has to be declared
// before it.
CDiaKeywordAliasBase::CDiaKeywordAliasBase(const char* templateName, int assignedId, EOwner owner,
                                           int helpTopic, CAppData& appData, QWidget* parent)
    : CDialogBase(QString::fromLatin1(templateName), parent),
      m_appData(appData),
      m_databasePath(appData.GetDatabasePath()),
      m_assignedId(assignedId),
      m_helpTopic(helpTopic),
      m_state(std::make_unique<CKeywordAliasAssignment>(m_databasePath, owner, [this] {
          return ZvMessageBox(this, LoadString(Str::AskSaveAssignments), LoadString(Str::CaptionQuestion),
                              MB_YESNO | MB_ICONQUESTION) == IDYES;
      })) {}

QListWidget* CDiaKeywordAliasBase::Keywords() const {
    return Item<QListWidget>(Ids::Keywords);
}
QListWidget* CDiaKeywordAliasBase::Aliases() const {
    return Item<QListWidget>(Ids::Aliases);
}
QListWidget* CDiaKeywordAliasBase::Assigned() const {
    return Item<QListWidget>(m_assignedId);
}
// Owners and Candidates are the same two lists with their roles swapped: if keywords own, Owners
// is the keyword list and Candidates the alias list, otherwise the reverse.
QListWidget* CDiaKeywordAliasBase::Owners() const {
    return OwnsKeywords() ? Keywords() : Aliases();
}
QListWidget* CDiaKeywordAliasBase::Candidates() const {
    return OwnsKeywords() ? Aliases() : Keywords();
}

bool CDiaKeywordAliasBase::OnInitDialog() {
    // The assigned list shows the order the links are written in.
    Assigned()->setSortingEnabled(false);
    // The lists are filled before the signals are connected, so filling them starts no handler.
    FillAliases();
    CCtrlLoad::FillKeywordList(Keywords());
    SortAsNames(Keywords());
    // Lets Qt measure one entry instead of each one, which matters for long lists; all entries
    // must then have the same height.
    for (QListWidget* list : {Keywords(), Aliases()}) list->setUniformItemSizes(true);

    auto* ownerSearch = Item<QLineEdit>(OwnsKeywords() ? Ids::KeywordSearch : Ids::AliasSearch);
    auto* candidateSearch = Item<QLineEdit>(OwnsKeywords() ? Ids::AliasSearch : Ids::KeywordSearch);
    // Typing in the owner search also loads the links of the owner found, while the candidate
    // search just moves the selection.
    connect(ownerSearch, &QLineEdit::textChanged, this, &CDiaKeywordAliasBase::OwnerSearchChanged);
    connect(candidateSearch, &QLineEdit::textChanged, this,
            [this](const QString& text) { SelectFirstStartingWith(Candidates(), text); });
    // The filter is installed on this edit only, so eventFilter need not check which widget the
    // key came from.
    candidateSearch->installEventFilter(this);
    connect(Owners(), &QListWidget::itemSelectionChanged, this, [this] {
        if (!m_selecting) OwnerChanged();
    });
    connect(Candidates(), &QListWidget::itemDoubleClicked, this, [this] { Assign(); });
    connect(Assigned(), &QListWidget::itemDoubleClicked, this, [this] { Unassign(); });
    // A double click on an owner edits it, since on a candidate it already means assigning.
    if (OwnsKeywords())
        connect(Keywords(), &QListWidget::itemDoubleClicked, this, [this] { EditKeyword(); });
    else
        connect(Aliases(), &QListWidget::itemDoubleClicked, this, [this] { EditAlias(); });
    return true;
}

void CDiaKeywordAliasBase::FillAliases() {
    CDbConnection connection(m_appData.GetConnectionString());
    // If the connection does not open, the list stays as it was. Otherwise it is emptied and
    // refilled, which loses the selection; callers that need it must restore it.
    if (!connection.Open()) return;
    // Emptying the owner list is no choice of the user's.
    const QScopedValueRollback guard(m_selecting, true);
    CCtrlLoad::FillAliasList(Aliases(), connection);
    SortAsNames(Aliases());
}

bool CDiaKeywordAliasBase::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            // Enter in the candidate search assigns and leaves the focus there.
            Assign();
            // The key is used up here; passed on, it could press the dialog's default button.
            return true;
        }
    }
    return CDialogBase::eventFilter(watched, event);
}

// Selects without loading links, for callers that have more to do before OwnerChanged. A null item
// clears both the current row and the selection, which Qt keeps separately.
void CDiaKeywordAliasBase::Select(QListWidget* list, QListWidgetItem* item) {
    const QScopedValueRollback guard(m_selecting, true);
    if (item) {
        list->setCurrentItem(item);
        list->scrollToItem(item);
    } else {
        list->setCurrentRow(-1);
        list->clearSelection();
    }
}

void CDiaKeywordAliasBase::OwnerSearchChanged(const QString& text) {
    {
        // The guard ends with the block. Without it a hit would run OwnerChanged twice, once
        // through the signal and once through the call below.
        const QScopedValueRollback guard(m_selecting, true);
        SelectFirstStartingWith(Owners(), text);
    }
    OwnerChanged();
}

void CDiaKeywordAliasBase::OwnerChanged() {
    // A negative number means that no owner is selected.
    m_state->ChangeOwner(SelectedNumber(Owners()));
    ShowAssigned();
}

void CDiaKeywordAliasBase::ShowAssigned() {
    QListWidget* list = Assigned();
    // Clearing deletes the items, so the selection is found again by name. If the name is no
    // longer assigned, no entry is chosen here.
    const QString selected = Text(list->currentItem());
    list->clear();
    // Row n must stay entry n of m_state, because Unassign passes the row on as the index; this is
    // one more reason why the list may not be sorted.
    for (const auto& entry : m_state->Assigned()) {
        auto* item = new QListWidgetItem(entry.name, list);
        item->setData(Qt::UserRole, entry.nr);
        if (entry.name == selected) list->setCurrentItem(item);
    }
}

void CDiaKeywordAliasBase::OnCommand(int id) {
    switch (id) {
        case Ids::Assign:
            return Assign();
        case Ids::Unassign:
            return Unassign();
        case Ids::KeywordNew:
            return NewKeyword();
        case Ids::KeywordEdit:
            return EditKeyword();
        case Ids::KeywordDelete:
            return DeleteKeyword();
        case Ids::AliasNew:
            return NewAlias();
        case Ids::AliasEdit:
            return EditAlias();
        case Ids::AliasDelete:
            return DeleteAlias();
        default:
            break;
    }
}

void CDiaKeywordAliasBase::Assign() {
    // Each message names the list in which a selection is missing, so the two texts swap with the
    // roles.
    const int ownerMessage = OwnsKeywords() ? Str::MsgSelectKeywordsEntry : Str::MsgSelectAliasesEntry;
    const int candidateMessage = OwnsKeywords() ? Str::MsgSelectAliasesEntry : Str::MsgSelectKeywordsEntry;
    QListWidgetItem* candidate = Candidates()->currentItem();
    const int nr = SelectedNumber(Candidates());
    switch (m_state->Assign(nr, Text(candidate))) {
        case CKeywordAliasAssignment::EAssign::NoOwner:
            return Inform(ownerMessage);
        case CKeywordAliasAssignment::EAssign::NoCandidate:
            return Inform(candidateMessage);
        case CKeywordAliasAssignment::EAssign::AlreadyAssigned:
            // Assigning an entry twice changes nothing and is passed over without a message.
            return;
        case CKeywordAliasAssignment::EAssign::Done:
            break;
    }
    ShowAssigned();
}

void CDiaKeywordAliasBase::Unassign() {
    QListWidgetItem* item = Assigned()->currentItem();
    // Qt can have a current item that is not selected, so both are checked before a link is
    // removed.
    if (!item || !item->isSelected())
        return Inform(OwnsKeywords() ? Str::MsgSelectAssignedAliasEntry : Str::MsgSelectAssignedKeyword);
    m_state->Remove(Assigned()->row(item));
    ShowAssigned();
}

void CDiaKeywordAliasBase::NewKeyword() {
    CDiaStichwortDet dialog(m_databasePath, this);
    if (dialog.DoModal() != IDOK || dialog.GetStichwortNr() < 0) return;
    const int nr = dialog.GetStichwortNr();
    CRecStichwort rs(m_databasePath);
    rs.Open();
    // The name is taken from the stored row and not from the dialog. If the row is not found,
    // neither the list nor the other windows learn of the keyword.
    const bool found = rs.SeekNr(nr);
    const QString name = rs.ST_Name;
    rs.Close();
    if (!found) return;
    if (OwnsKeywords()) {
        // The edits belong to the keyword selected so far, so they are saved before the new one
        // takes its place as owner.
        m_state->SaveAssignments();
        Select(Keywords(), AddNameEntry(Keywords(), name, nr));
        Send(UM_KEYWORD_ADDED_ALL, name.left(kMaxMessageName), nr);
        // The keyword dialog may have made aliases.
        FillAliases();
        // Select has kept the signal back, so the links of the new owner have to be loaded by this
        // call.
        OwnerChanged();
        return;
    }
    Select(Keywords(), AddNameEntry(Keywords(), name, nr));
    Send(UM_KEYWORD_ADDED_ALL, name.left(kMaxMessageName), nr);
    // The refill replaces all alias items, so the owner is remembered by number and looked up
    // again afterwards.
    const int alias = SelectedNumber(Aliases());
    FillAliases();
    Select(Aliases(), FindNumberEntry(Aliases(), alias));
    OwnerChanged();
    // With an alias selected, the new keyword is assigned to it at once; without one it is only
    // added to the list.
    if (SelectedNumber(Aliases()) >= 0) {
        m_state->Assign(nr, name);
        ShowAssigned();
    }
}

void CDiaKeywordAliasBase::EditKeyword() {
    QListWidgetItem* item = Keywords()->currentItem();
    if (SelectedNumber(Keywords()) < 0) return Inform(Str::MsgSelectKeywordsEntry);
    const int nr = SelectedNumber(Keywords());
    // Copied now, because the item is deleted below and the message needs the old name beside the
    // new one.
    const QString oldName = item->text();
    CDiaStichwortDet dialog(m_databasePath, this);
    dialog.SetStichwortNr(nr);
    if (dialog.DoModal() != IDOK) return;
    // takeItem hands the item over to the caller, so it must be deleted here. Adding it anew puts
    // it where its new name sorts.
    delete Keywords()->takeItem(Keywords()->row(item));
    Select(Keywords(), AddNameEntry(Keywords(), dialog.GetName(), nr));
    Send(UM_KEYWORD_CHANGED_ALL, oldName.left(kMaxMessageName), dialog.GetName().left(kMaxMessageName));
    // With aliases as owners the assigned list shows keyword names, one of which may be the name
    // just changed.
    if (!OwnsKeywords()) OwnerChanged();
}

void CDiaKeywordAliasBase::DeleteKeyword() {
    QListWidgetItem* item = Keywords()->currentItem();
    const int nr = SelectedNumber(Keywords());
    if (nr < 0) return Inform(Str::MsgSelectKeywordsEntry);
    // Copied before the item goes, as the message and the search in the assigned list still need
    // it.
    const QString name = item->text();
    if (!Ask(Str::AskDeleteKeyword, name)) return;
    {
        // Removing the selected item makes Qt move on to another one. The guard keeps that from
        // changing the owner before the row is deleted.
        const QScopedValueRollback guard(m_selecting, true);
        RemoveNameEntry(Keywords(), item);
    }
    // The links go with the row: numbers are given again.
    COpDeleteKeyword(m_databasePath, nr).Run();
    Send(UM_KEYWORD_DELETED_ALL, name.left(kMaxMessageName), 0);
    if (OwnsKeywords()) {
        // The pending edits belonged to the deleted keyword. They are dropped first, so that the
        // change of owner finds nothing left to save for it.
        m_state->DropEdits();
        OwnerChanged();
        return;
    }
    const int index = m_state->IndexOf(name);
    // IndexOf alone is not enough here: the entry is removed only if its name is exactly that of
    // the deleted keyword.
    if (index >= 0 && m_state->Assigned()[size_t(index)].name == name) {
        m_state->Remove(index);
        ShowAssigned();
    }
}

void CDiaKeywordAliasBase::NewAlias() {
    // The new alias will be the owner, so the edits of the present one are saved first. This
    // happens before the dialog opens, hence also if it is then cancelled.
    if (!OwnsKeywords()) m_state->SaveAssignments();
    CDiaAlias dialog(m_databasePath, this);
    if (dialog.DoModal() != IDOK) return;
    QListWidgetItem* item = AddNameEntry(Aliases(), dialog.GetName(), dialog.GetNr());
    if (OwnsKeywords()) {
        Select(Aliases(), item);
        // The new alias goes to the selected keyword at once. The result is not looked at, so
        // without a selected keyword the alias is just listed, with no message.
        m_state->Assign(dialog.GetNr(), dialog.GetName());
        ShowAssigned();
        return;
    }
    Select(Aliases(), item);
    // Here the new alias is the owner, and this call loads its links in place of those shown.
    OwnerChanged();
}

void CDiaKeywordAliasBase::EditAlias() {
    QListWidgetItem* item = Aliases()->currentItem();
    const int nr = SelectedNumber(Aliases());
    if (nr < 0) return Inform(Str::MsgSelectAliasesEntry);
    const QString oldName = item->text();
    CDiaAlias dialog(m_databasePath, this);
    dialog.SetNr(nr);
    if (dialog.DoModal() != IDOK) return;
    if (OwnsKeywords()) {
        // As a candidate the alias moves to the place of its new name, and an assignment under the
        // old name is renamed in m_state.
        delete Aliases()->takeItem(Aliases()->row(item));
        Select(Aliases(), AddNameEntry(Aliases(), dialog.GetName(), nr));
        m_state->RenameEntry(oldName, dialog.GetName());
        ShowAssigned();
        return;
    }
    // The owner keeps its place until the dialog is opened again.
    Aliases()->setSortingEnabled(false);
    // With sorting on, Qt would move the item as soon as its text changes.
    item->setText(dialog.GetName());
    Aliases()->setSortingEnabled(true);
    // OwnerChanged is not called: the owner is still the same alias, and its pending edits stay.
    Select(Aliases(), item);
}

void CDiaKeywordAliasBase::DeleteAlias() {
    QListWidgetItem* item = Aliases()->currentItem();
    const int nr = SelectedNumber(Aliases());
    if (nr < 0) return Inform(Str::MsgSelectAliasesEntry);
    const QString name = item->text();
    if (!Ask(Str::AskDeleteAliasNamed, name)) return;
    // The links go with the row.
    COpDeleteAlias(m_databasePath, nr).Run();
    {
        // Keeps the move of the selection to another alias from counting as a change of owner
        // before the edits of the deleted one are dropped.
        const QScopedValueRollback guard(m_selecting, true);
        RemoveNameEntry(Aliases(), item);
    }
    if (OwnsKeywords()) {
        // The alias may be assigned to the selected keyword; a negative index means it is not, and
        // the assigned list then stays the same.
        const int index = m_state->IndexOf(name);
        if (index >= 0) m_state->Remove(index, false);
        ShowAssigned();
        return;
    }
    m_state->DropEdits();
    OwnerChanged();
}

void CDiaKeywordAliasBase::OnOK() {
    m_state->SaveAssignments();
    EndDialog(IDOK);
}

void CDiaKeywordAliasBase::Inform(int textId) {
    ZvMessageBox(this, LoadString(textId), LoadString(Str::CaptionInformation), MB_OK | MB_ICONINFORMATION);
}

bool CDiaKeywordAliasBase::Ask(int textId, const QString& name) {
    // The name takes the place of "%s" in the text. Only Yes gives true, so closing the box in
    // another way deletes nothing.
    return ZvMessageBox(this, LoadString(textId).replace(QStringLiteral("%s"), name),
                        LoadString(Str::CaptionQuestion), MB_YESNO | MB_ICONQUESTION) == IDYES;
}

void CDiaKeywordAliasBase::Send(int message, const QVariant& wParam, const QVariant& lParam) {
    // Without a main frame there is nobody to tell, and the message is dropped.
    if (CMainFrameHub* hub = CMainFrameHub::Current()) hub->SendUserMessage({message, wParam, lParam});
}

void CDiaKeywordAliasBase::OnHelpKey() {
    SendHelpTopic(m_helpTopic);
}

}  // namespace zv
