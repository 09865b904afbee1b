/*
 * Keeps a list of the keywords in step with the database and with the rest of the program.
 * NewKeyword, EditKeyword and DeleteKeyword let a dialog or an operation write the change, then
 * update the list and send a message to the main frame's hub. Changes from elsewhere arrive in
 * OnUserMessage and go to AddKeyword, RenameKeyword and RemoveKeyword, which touch the list alone
 * and send nothing, so a change is not reported back in a circle. Entries are found by name or by
 * number, and the database is searched by name before an edit or delete.
 */
#include "CFormStichwort.h"

#include <QApplication>
#include <QClipboard>
#include <QLineEdit>
#include <QListWidget>

#include "CCtrlLoad.h"
#include "CDiaKeywordTree.h"
#include "CDiaStichwortDet.h"
#include "CErrorBoundary.h"
#include "CMainFrameHub.h"
#include "COpDeleteKeyword.h"
#include "CRecStichwort.h"
#include "CServices.h"
#include "CStringTable.h"
#include "CommandIds.h"
#include "DlgCFormStichwort.h"
#include "ListSearch.h"
#include "NameListBox.h"
#include "StringIds.h"
#include "UserMessages.h"
#include "WinTypes.h"

namespace zv {

namespace {

constexpr int kHelpTopic = 7;

// The keyword's current name; empty when its row is gone.
QString KeywordName(const QString& databasePath, int nr) {
    CRecStichwort rs(databasePath);
    rs.Open();
    // The name is copied out before Close, and the fields are used just when SeekNr has found the
    // row.
    QString name = rs.SeekNr(nr) ? rs.ST_Name : QString();
    rs.Close();
    return name;
}

}  // namespace

bool EditCommandEnabled(int commandId, const QWidget* focus) {
    // qobject_cast also gives null for a null pointer, so without a focused widget every command
    // is disabled.
    const auto* edit = qobject_cast<const QLineEdit*>(focus);
    if (!edit) return false;
    switch (commandId) {
        case Cmd::EditCopy:
        case Cmd::EditCut:
            return edit->hasSelectedText();
        case Cmd::EditPaste:
            // The read-only test stands first, so the clipboard is not queried for a field that
            // cannot take text.
            return !edit->isReadOnly() && !QApplication::clipboard()->text().isEmpty();
        case Cmd::EditUndo:
            return edit->isUndoAvailable();
        default:
            return false;
    }
}

CFormStichwort::CFormStichwort(const QString& databasePath, QWidget* parent)
    : CFormView(QStringLiteral("CFormStichwort"), DlgCFormStichwort::kTemplate, kHelpTopic, parent),
      m_databasePath(databasePath) {
    m_search = qobject_cast<QLineEdit*>(GetDlgItem(DlgCFormStichwort::Search));
    m_list = qobject_cast<QListWidget*>(GetDlgItem(DlgCFormStichwort::Keywords));
    // One line per keyword: the layout need not measure thousands of entries.
    m_list->setUniformItemSizes(true);

    // Each button id is paired with the method it runs; a new button needs its line here to be
    // connected.
    const std::pair<int, void (CFormStichwort::*)()> buttons[] = {
        {DlgCFormStichwort::New, &CFormStichwort::NewKeyword},
        {DlgCFormStichwort::Edit, &CFormStichwort::EditKeyword},
        {DlgCFormStichwort::Hierarchy, &CFormStichwort::OpenHierarchy},
        {DlgCFormStichwort::Delete, &CFormStichwort::DeleteKeyword},
        {DlgCFormStichwort::Close, &CFormStichwort::OnCloseWindow},
    };
    ConnectButtons(this, buttons);
    connect(m_list, &QListWidget::itemDoubleClicked, this,
            [this] { CErrorBoundary::Run(this, [this] { EditKeyword(); }); });
    connect(m_search, &QLineEdit::textChanged, this, &CFormStichwort::SearchChanged);

    m_commands.Add({Cmd::RecordNew}, [this] { NewKeyword(); });
    m_commands.Add({Cmd::RecordDelete, Cmd::DeleteCurrentRecord}, [this] { DeleteKeyword(); });
    m_commands.Add({Cmd::FilePrint}, [this] { PrintList(); });
    // The edit commands run as the main frame's own on the focused field.
    m_commands.AddEnabledOnly({Cmd::EditCopy, Cmd::EditCut, Cmd::EditPaste, Cmd::EditUndo},
                              [](int id) { return EditCommandEnabled(id, QApplication::focusWidget()); });
    FillList();
}

void CFormStichwort::FillList() {
    m_list->clear();
    CRecStichwort rs(m_databasePath);
    rs.Open();
    // The number goes in with the name, as SelectKeyword later looks entries up by it and
    // RenameKeyword carries it over.
    for (; !rs.IsEOF(); rs.MoveNext()) AddNameEntry(m_list, rs.ST_Name, rs.ST_Nummer);
    rs.Close();
}

void CFormStichwort::SearchChanged(const QString& text) {
    SelectFirstStartingWith(m_list, text);
}

QString CFormStichwort::SelectedName() const {
    const QListWidgetItem* item = m_list->currentItem();
    // In a QListWidget the current item need not be selected. Without the second test, edit and
    // delete could act on an entry that is not highlighted.
    return item && item->isSelected() ? item->text() : QString();
}

void CFormStichwort::SelectKeyword(int nr) {
    if (QListWidgetItem* item = FindNumberEntry(m_list, nr)) {
        m_list->setCurrentItem(item);
        m_list->scrollToItem(item);
    }
}

// Makes no check of its own for an entry already listed, so callers pass a keyword the list does
// not hold yet. The new entry becomes the selected one.
void CFormStichwort::AddKeyword(const QString& name, int nr) {
    QListWidgetItem* item = AddNameEntry(m_list, name, nr);
    m_list->setCurrentItem(item);
    m_list->scrollToItem(item);
}

void CFormStichwort::RenameKeyword(const QString& oldName, const QString& newName) {
    QListWidgetItem* item = FindNameEntry(m_list, oldName);
    if (!item) return;
    // Must be read before the item is deleted in the next step.
    const int nr = item->data(Qt::UserRole).toInt();
    // The entry is taken out and added anew rather than given a new text, so that it is placed by
    // its new name. takeItem passes ownership to the caller, hence the delete. AddKeyword then
    // selects it, even when the rename came from elsewhere.
    delete m_list->takeItem(m_list->row(item));
    AddKeyword(newName, nr);
}

void CFormStichwort::RemoveKeyword(const QString& name) {
    if (QListWidgetItem* item = FindNameEntry(m_list, name)) delete m_list->takeItem(m_list->row(item));
}

void CFormStichwort::NewKeyword() {
    CDiaStichwortDet dialog(m_databasePath, this);
    if (dialog.DoModal() != IDOK) return;
    const int nr = dialog.GetStichwortNr();
    // The name is read back from the database, so the list shows what was stored. If the row is
    // gone, nothing is listed or sent.
    const QString name = KeywordName(m_databasePath, nr);
    if (name.isEmpty()) return;
    AddKeyword(name, nr);
    Send(UM_KEYWORD_ADDED, name, nr);
}

void CFormStichwort::EditKeyword() {
    const QString oldName = SelectedName();
    if (oldName.isEmpty()) return Inform(Str::MsgSelectKeywordEntry);
    CRecStichwort rs(m_databasePath);
    rs.Open();
    const bool found = rs.SeekName(oldName);
    // Read before Close, but meaningful just when the name was found; the test below returns
    // before it is used otherwise.
    const int nr = rs.ST_Nummer;
    rs.Close();
    if (!found) return;
    CDiaStichwortDet dialog(m_databasePath, this);
    dialog.SetStichwortNr(nr);
    dialog.DoModal();
    // After Cancel too: the names are then the same.
    QString newName = KeywordName(m_databasePath, dialog.GetStichwortNr());
    // If the row vanished meanwhile, the old name is used for both, so the entry stays and the
    // message carries the same name twice.
    if (newName.isEmpty()) newName = oldName;
    RenameKeyword(oldName, newName);
    Send(UM_KEYWORD_CHANGED, oldName, newName);
}

void CFormStichwort::DeleteKeyword() {
    const QString name = SelectedName();
    if (name.isEmpty()) return Inform(Str::MsgSelectKeywordToDelete);
    // The text marks the name's place with %s, which QString::arg would not fill; hence replace.
    if (ZvMessageBox(this, LoadString(Str::AskDeleteKeyword).replace(QStringLiteral("%s"), name),
                     LoadString(Str::CaptionQuestion), MB_YESNO | MB_ICONQUESTION) != IDYES)
        return;
    CRecStichwort rs(m_databasePath);
    rs.Open();
    const bool found = rs.SeekName(name);
    const int nr = rs.ST_Nummer;
    rs.Close();
    // The links go with the row: numbers are given again.
    if (found) COpDeleteKeyword(m_databasePath, nr).Run();
    Send(UM_KEYWORD_DELETED, name, 0);
    if (QListWidgetItem* item = m_list->currentItem()) RemoveNameEntry(m_list, item);
}

// The dialog's result is not used: afterwards the list is not refilled and no message is sent from
// here.
void CFormStichwort::OpenHierarchy() {
    CDiaKeywordTree editor(m_databasePath, this);
    editor.DoModal();
}

void CFormStichwort::PrintList() {
    // The print engine lives above the catalog: the main frame prints the list.
    if (CMainFrameHub* hub = CMainFrameHub::Current()) hub->PostUserMessage({UM_PRINT_KEYWORD_LIST, 0, 0});
}

void CFormStichwort::OnCloseWindow() {
    Send(UM_KEYWORD_WINDOW_CLOSED, 1, 0);
}

void CFormStichwort::Inform(int textId) {
    ZvMessageBox(this, LoadString(textId), LoadString(Str::CaptionInformation), MB_OK | MB_ICONINFORMATION);
}

// QVariant lets one method carry names and numbers: an added keyword sends its name and number, a
// changed one its old and new name, a deleted one its name and 0. Without a current hub the
// message is dropped.
void CFormStichwort::Send(int message, const QVariant& wParam, const QVariant& lParam) const {
    if (CMainFrameHub* hub = CMainFrameHub::Current()) hub->SendUserMessage({message, wParam, lParam});
}

// The receiving side has to convert each QVariant to the type its message was sent with: for
// UM_KEYWORD_ADDED_ALL wParam is a string and lParam a number, for UM_KEYWORD_CHANGED_ALL both are
// strings. UM_NEW_KEYWORD differs from the update messages, as it opens the dialog and, after OK,
// sends a message itself.
qintptr CFormStichwort::OnUserMessage(const CUserMessage& message) {
    switch (message.message) {
        case UM_SHOW_KEYWORD:
            SelectKeyword(message.wParam.toInt());
            break;
        case UM_NEW_KEYWORD:
            NewKeyword();
            break;
        case UM_KEYWORD_ADDED_ALL:
            AddKeyword(message.wParam.toString(), message.lParam.toInt());
            break;
        case UM_KEYWORD_CHANGED_ALL:
            RenameKeyword(message.wParam.toString(), message.lParam.toString());
            break;
        case UM_KEYWORD_DELETED_ALL:
            RemoveKeyword(message.wParam.toString());
            break;
        default:
            break;
    }
    return 0;
}

}  // namespace zv
