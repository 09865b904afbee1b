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
#include "HelpTopic.h"
#include "ListQuickFind.h"
#include "WinTypes.h"

namespace zv {

namespace {

constexpr int kAccount = 1450;
constexpr int kPassword = 1451;
constexpr int kDescription = 1453;
constexpr int kContent = 1677;
constexpr int kLocked = 1586;
constexpr int kNumber = 2036;
constexpr int kUserKeywords = 1948;
constexpr int kFind = 1902;
constexpr int kAllKeywords = 1947;
constexpr int kAdd = 1576;
constexpr int kRemove = 1578;
constexpr int kRemoveAll = 1579;
constexpr int kHelpTopic = 101;
constexpr int kMsgSelectKeyword = 156;
constexpr int kMsgSelectUserKeyword = 923;
constexpr int kAskRemoveAll = 157;
constexpr int kTextNoFolder = 924;
constexpr int kMsgNoAccount = 918;
constexpr int kMsgAccountTaken = 919;
constexpr int kMsgShortPassword = 920;
constexpr int kCaptionQuestion = 140;
constexpr int kCaptionInformation = 143;
constexpr int kMaxText = 50;
constexpr int kMaxDescription = 255;

void AddEntry(QListWidget* list, const QString& text, int data) {
    auto* item = new QListWidgetItem(text);
    item->setData(Qt::UserRole, data);
    list->addItem(item);
}

}  // namespace

CDiaUserDet::CDiaUserDet(const QString& databasePath, QWidget* parent)
    : CDialogBase(QStringLiteral("CDiaUserDet"), parent), m_databasePath(databasePath) {}

QListWidget* CDiaUserDet::UserKeywords() const {
    return Item<QListWidget>(kUserKeywords);
}

QListWidget* CDiaUserDet::AllKeywords() const {
    return Item<QListWidget>(kAllKeywords);
}

bool CDiaUserDet::OnInitDialog() {
    CCtrlLoad::FillKeywordList(AllKeywords());
    FillContentCombo();
    LoadUser();
    Item<QLineEdit>(kAccount)->setMaxLength(kMaxText);
    Item<QLineEdit>(kPassword)->setMaxLength(kMaxText);
    Item<QLineEdit>(kFind)->setMaxLength(kMaxText);
    connect(Item<QLineEdit>(kFind), &QLineEdit::textChanged, this,
            [this](const QString& text) { SelectListEntryByPrefix(AllKeywords(), text); });
    connect(AllKeywords(), &QListWidget::itemDoubleClicked, this, [this] { AddKeyword(); });
    connect(UserKeywords(), &QListWidget::itemDoubleClicked, this, [this] { RemoveKeyword(); });
    // The description takes at most its column's characters.
    auto* description = Item<QPlainTextEdit>(kDescription);
    connect(description, &QPlainTextEdit::textChanged, this, [description] {
        if (description->toPlainText().size() > kMaxDescription)
            description->setPlainText(description->toPlainText().left(kMaxDescription));
    });
    return true;
}

void CDiaUserDet::FillContentCombo() {
    auto* combo = Item<QComboBox>(kContent);
    CCtrlLoad::FillFolderCombo(combo);
    combo->insertItem(0, LoadString(kTextNoFolder), -1);
    combo->setCurrentIndex(0);
}

void CDiaUserDet::LoadUser() {
    if (m_nr < 0) return;
    const auto db = CConnectionRegistry::ForPath(m_databasePath);
    COpUserSave user(*db);
    if (!user.Read(m_nr)) return;
    m_account = user.GetAccount();
    SetDlgItemText(kAccount, user.GetAccount());
    SetDlgItemText(kPassword, user.GetPassword());
    Item<QPlainTextEdit>(kDescription)->setPlainText(user.GetDescription());
    CheckDlgButton(kLocked, user.GetLocked());
    CCtrlItem::SelectComboByData(Item<QComboBox>(kContent), user.GetContentFolder());
    SetDlgItemText(kNumber, QString::number(m_nr));
    CSqliteStatement name =
        db->Prepare(QStringLiteral("SELECT ST_Name FROM Tbl_Stichwort WHERE ST_Nummer = ?"));
    for (qint32 keyword : user.GetKeywords()) {
        name.Reset();
        name.BindInt(1, keyword);
        if (name.Step()) AddEntry(UserKeywords(), name.ColumnText(0), keyword);
    }
}

void CDiaUserDet::OnCommand(int id) {
    if (id == kAdd) AddKeyword();
    if (id == kRemove) RemoveKeyword();
    if (id == kRemoveAll) RemoveAllKeywords();
}

void CDiaUserDet::AddKeyword() {
    const QList<QListWidgetItem*> selected = AllKeywords()->selectedItems();
    if (selected.isEmpty()) {
        ZvMessageBox(this, LoadString(kMsgSelectKeyword), LoadString(kCaptionInformation),
                     MB_OK | MB_ICONINFORMATION);
        return;
    }
    const int keyword = selected.first()->data(Qt::UserRole).toInt();
    if (!CCtrlItem::ListBoxHasData(UserKeywords(), keyword))
        AddEntry(UserKeywords(), selected.first()->text(), keyword);
}

void CDiaUserDet::RemoveKeyword() {
    const QList<QListWidgetItem*> selected = UserKeywords()->selectedItems();
    if (selected.isEmpty()) {
        ZvMessageBox(this, LoadString(kMsgSelectUserKeyword), LoadString(kCaptionInformation),
                     MB_OK | MB_ICONINFORMATION);
        return;
    }
    delete selected.first();
}

void CDiaUserDet::RemoveAllKeywords() {
    if (ZvMessageBox(this, LoadString(kAskRemoveAll), LoadString(kCaptionQuestion),
                     MB_YESNO | MB_ICONQUESTION) == IDYES)
        UserKeywords()->clear();
}

void CDiaUserDet::PutValues(COpUserSave& op) const {
    if (m_nr >= 0) op.Read(m_nr);
    op.SetAccount(GetDlgItemText(kAccount));
    op.SetPassword(GetDlgItemText(kPassword));
    op.SetDescription(Item<QPlainTextEdit>(kDescription)->toPlainText());
    op.SetLocked(IsDlgButtonChecked(kLocked));
    op.SetContentFolder(CCtrlItem::GetComboSelectedData(Item<QComboBox>(kContent)));
    std::vector<qint32> keywords;
    for (int row = 0; row < UserKeywords()->count(); ++row)
        keywords.push_back(UserKeywords()->item(row)->data(Qt::UserRole).toInt());
    op.SetKeywords(keywords);
}

bool CDiaUserDet::Validate(const COpUserSave& op) {
    const std::vector<int> refusals = op.Check();
    for (int refusal : refusals) {
        ZvMessageBox(this, LoadString(refusal), LoadString(kCaptionInformation), MB_OK | MB_ICONINFORMATION);
        if (refusal == kMsgNoAccount || refusal == kMsgAccountTaken) GotoDlgCtrl(kAccount);
        if (refusal == kMsgShortPassword) GotoDlgCtrl(kPassword);
    }
    return refusals.empty();
}

void CDiaUserDet::OnOK() {
    const auto db = CConnectionRegistry::ForPath(m_databasePath);
    COpUserSave op(*db);
    PutValues(op);
    if (!Validate(op)) return;
    m_nr = op.Run();
    m_account = op.GetAccount();
    EndDialog(IDOK);
}

void CDiaUserDet::OnHelpKey() {
    SendHelpTopic(kHelpTopic);
}

}  // namespace zv
