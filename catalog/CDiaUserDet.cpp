/*
 * Shows one web user in a dialog and stores it on OK. OnInitDialog fills the choices first and
 * LoadUser then puts the stored values over them, so the user number has to be set before the
 * dialog runs; a negative number skips the loading for a new user. The keyword buttons change just
 * the list widget, which keeps each keyword's number beside its name. OnOK gathers the controls
 * into a COpUserSave, has it checked and then runs it, so nothing is written before OK.
 */
#include "CDiaUserDet.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>

#include "CConnectionRegistry.h"
#include "CCtrlItem.h"
#include "CCtrlLoad.h"
#include "CErrorBoundary.h"
#include "COpUserSave.h"
#include "CServices.h"
#include "CSqliteDatabase.h"
#include "CSqliteStatement.h"
#include "CStringTable.h"
#include "DlgCDiaUserDet.h"
#include "HelpTopic.h"
#include "ListQuickFind.h"
#include "StringIds.h"
#include "WinTypes.h"

namespace zv {

namespace {

constexpr int kHelpTopic = 101;
constexpr int kMaxText = 50;
constexpr int kMaxDescription = 255;

// The number under Qt::UserRole is what PutValues saves; the text is for display. The list takes
// ownership of the item.
void AddEntry(QListWidget* list, const QString& text, int data) {
    auto* item = new QListWidgetItem(text);
    item->setData(Qt::UserRole, data);
    list->addItem(item);
}

}  // namespace

CDiaUserDet::CDiaUserDet(const QString& databasePath, QWidget* parent)
    : CDialogBase(QString::fromLatin1(DlgCDiaUserDet::kTemplate), parent), m_databasePath(databasePath) {}

QListWidget* CDiaUserDet::UserKeywords() const {
    return Item<QListWidget>(DlgCDiaUserDet::UserKeywords);
}

QListWidget* CDiaUserDet::AllKeywords() const {
    return Item<QListWidget>(DlgCDiaUserDet::AllKeywords);
}

bool CDiaUserDet::OnInitDialog() {
    // LoadUser selects the content folder by its number, so the combo box must be filled before
    // it. It also runs before the signals are connected, so loading sets off none of the handlers
    // below.
    CCtrlLoad::FillKeywordList(AllKeywords());
    FillContentCombo();
    LoadUser();
    // QLineEdit also cuts text it already holds: a loaded account of 60 characters is shown, and
    // saved on OK, with its first 50.
    Item<QLineEdit>(DlgCDiaUserDet::Account)->setMaxLength(kMaxText);
    Item<QLineEdit>(DlgCDiaUserDet::Password)->setMaxLength(kMaxText);
    Item<QLineEdit>(DlgCDiaUserDet::FindKeyword)->setMaxLength(kMaxText);
    connect(Item<QLineEdit>(DlgCDiaUserDet::FindKeyword), &QLineEdit::textChanged, this,
            [this](const QString& text) { SelectListEntryByPrefix(AllKeywords(), text); });
    connect(AllKeywords(), &QListWidget::itemDoubleClicked, this, [this] { AddKeyword(); });
    connect(UserKeywords(), &QListWidget::itemDoubleClicked, this, [this] { RemoveKeyword(); });
    // The description takes at most its column's characters.
    auto* description = Item<QPlainTextEdit>(DlgCDiaUserDet::Description);
    // setPlainText emits textChanged again from inside this handler. The size test ends the
    // nesting: 256 characters are cut to 255, and in the second run 255 > 255 is false.
    connect(description, &QPlainTextEdit::textChanged, this, [description] {
        if (description->toPlainText().size() > kMaxDescription)
            description->setPlainText(description->toPlainText().left(kMaxDescription));
    });
    return true;
}

void CDiaUserDet::FillContentCombo() {
    auto* combo = Item<QComboBox>(DlgCDiaUserDet::ContentFolder);
    CCtrlLoad::FillFolderCombo(combo);
    // Inserted after the fill so that it stands first. Its data -1 is what PutValues passes on
    // when no folder is chosen, and index 0 makes it the preset for a new user.
    combo->insertItem(0, LoadString(Str::TextNoContentFolder), -1);
    combo->setCurrentIndex(0);
}

void CDiaUserDet::LoadUser() {
    if (m_nr < 0) return;
    const auto db = CConnectionRegistry::ForPath(m_databasePath);
    COpUserSave user(*db);
    if (!user.Read(m_nr)) return;
    m_account = user.GetAccount();
    SetDlgItemText(DlgCDiaUserDet::Account, user.GetAccount());
    SetDlgItemText(DlgCDiaUserDet::Password, user.GetPassword());
    Item<QPlainTextEdit>(DlgCDiaUserDet::Description)->setPlainText(user.GetDescription());
    CheckDlgButton(DlgCDiaUserDet::Locked, user.GetLocked());
    CCtrlItem::SelectComboByData(Item<QComboBox>(DlgCDiaUserDet::ContentFolder), user.GetContentFolder());
    SetDlgItemText(DlgCDiaUserDet::Number, QString::number(m_nr));
    CSqliteStatement name =
        db->Prepare(QStringLiteral("SELECT ST_Name FROM Tbl_Stichwort WHERE ST_Nummer = ?"));
    for (qint32 keyword : user.GetKeywords()) {
        // One prepared statement serves all keywords. SQLite refuses to bind a new value to a
        // stepped statement until it is reset.
        name.Reset();
        name.BindInt(1, keyword);
        // A number without a row in Tbl_Stichwort gets no entry, and since PutValues saves what is
        // listed, the next OK drops it from the user.
        if (name.Step()) AddEntry(UserKeywords(), name.ColumnText(0), keyword);
    }
}

void CDiaUserDet::OnCommand(int id) {
    if (id == DlgCDiaUserDet::AddKeyword) AddKeyword();
    if (id == DlgCDiaUserDet::RemoveKeyword) RemoveKeyword();
    if (id == DlgCDiaUserDet::RemoveAllKeywords) RemoveAllKeywords();
}

void CDiaUserDet::AddKeyword() {
    const QList<QListWidgetItem*> selected = AllKeywords()->selectedItems();
    if (selected.isEmpty()) {
        ZvMessageBox(this, LoadString(Str::MsgSelectKeyword), LoadString(Str::CaptionInformation),
                     MB_OK | MB_ICONINFORMATION);
        return;
    }
    const int keyword = selected.first()->data(Qt::UserRole).toInt();
    // Duplicates are recognised by number, not by name, and skipped without a message.
    if (!CCtrlItem::ListBoxHasData(UserKeywords(), keyword))
        AddEntry(UserKeywords(), selected.first()->text(), keyword);
}

void CDiaUserDet::RemoveKeyword() {
    const QList<QListWidgetItem*> selected = UserKeywords()->selectedItems();
    if (selected.isEmpty()) {
        ZvMessageBox(this, LoadString(Str::MsgSelectUserKeyword), LoadString(Str::CaptionInformation),
                     MB_OK | MB_ICONINFORMATION);
        return;
    }
    // The destructor of QListWidgetItem takes the item out of its list, so no takeItem is needed.
    delete selected.first();
}

void CDiaUserDet::RemoveAllKeywords() {
    if (ZvMessageBox(this, LoadString(Str::AskRemoveAllKeywords), LoadString(Str::CaptionQuestion),
                     MB_YESNO | MB_ICONQUESTION) == IDYES)
        UserKeywords()->clear();
}

void CDiaUserDet::PutValues(COpUserSave& op) const {
    // Read has to come before the setters; afterwards it would replace the user's input with the
    // stored values.
    if (m_nr >= 0) op.Read(m_nr);
    op.SetAccount(GetDlgItemText(DlgCDiaUserDet::Account));
    op.SetPassword(GetDlgItemText(DlgCDiaUserDet::Password));
    op.SetDescription(Item<QPlainTextEdit>(DlgCDiaUserDet::Description)->toPlainText());
    op.SetLocked(IsDlgButtonChecked(DlgCDiaUserDet::Locked));
    op.SetContentFolder(CCtrlItem::GetComboSelectedData(Item<QComboBox>(DlgCDiaUserDet::ContentFolder)));
    // The complete list is handed over in row order, not the single additions and removals; an
    // empty list hands over no keywords.
    std::vector<qint32> keywords;
    keywords.reserve(static_cast<std::size_t>(UserKeywords()->count()));
    for (int row = 0; row < UserKeywords()->count(); ++row)
        keywords.push_back(UserKeywords()->item(row)->data(Qt::UserRole).toInt());
    op.SetKeywords(keywords);
}

// Expects an operation that PutValues has filled. Each refusal is a string id that serves as
// message text and picks the field to focus. The loop does not stop at the first one: a missing
// account followed by a short password gives two messages and leaves the focus on the password.
bool CDiaUserDet::Validate(const COpUserSave& op) {
    const std::vector<int> refusals = op.Check();
    for (int refusal : refusals) {
        ZvMessageBox(this, LoadString(refusal), LoadString(Str::CaptionInformation),
                     MB_OK | MB_ICONINFORMATION);
        if (refusal == Str::MsgAccountMissing || refusal == Str::MsgAccountTaken)
            GotoDlgCtrl(DlgCDiaUserDet::Account);
        if (refusal == Str::MsgPasswordTooShort) GotoDlgCtrl(DlgCDiaUserDet::Password);
    }
    return refusals.empty();
}

void CDiaUserDet::OnOK() {
    const auto db = CConnectionRegistry::ForPath(m_databasePath);
    COpUserSave op(*db);
    PutValues(op);
    // Returning before EndDialog keeps the dialog open with the input intact.
    if (!Validate(op)) return;
    // The result of Run becomes the user's number, so GetUserNr also answers for a user just
    // created. If Run throws, EndDialog is not reached.
    m_nr = op.Run();
    m_account = op.GetAccount();
    EndDialog(IDOK);
}

void CDiaUserDet::OnHelpKey() {
    SendHelpTopic(kHelpTopic);
}

}  // namespace zv
