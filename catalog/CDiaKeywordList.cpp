/*
 * Shows the keywords of a database by name and hands back the one the user picks. Each list item
 * carries its keyword number in the user role, so the fill on opening and the "+" path must both
 * set it, because OK reads the result from the item alone. A double click takes the same path as
 * OK, and a newly created keyword is also announced to the main frame hub.
 */
#include "CDiaKeywordList.h"

#include <QLineEdit>
#include <QListWidget>

#include "CConnectionRegistry.h"
#include "CDiaStichwortDet.h"
#include "CMainFrameHub.h"
#include "CServices.h"
#include "CSqliteDatabase.h"
#include "CStringTable.h"
#include "DlgCDiaKeywordList.h"
#include "HelpTopic.h"
#include "ListSearch.h"
#include "StringIds.h"
#include "UserMessages.h"
#include "WinTypes.h"

namespace zv {

namespace {

constexpr int kMaxSearch = 100;
constexpr int kHelpTopic = 114;

}  // namespace

CDiaKeywordList::CDiaKeywordList(const QString& databasePath, QWidget* parent)
    : CDialogBase(QString::fromLatin1(DlgCDiaKeywordList::kTemplate), parent), m_databasePath(databasePath) {}

QListWidget* CDiaKeywordList::List() const {
    return Item<QListWidget>(DlgCDiaKeywordList::Keywords);
}

bool CDiaKeywordList::OnInitDialog() {
    Item<QLineEdit>(DlgCDiaKeywordList::Search)->setMaxLength(kMaxSearch);
    auto db = CConnectionRegistry::ForPath(m_databasePath);
    CSqliteStatement rows =
        db->Prepare(QStringLiteral("SELECT ST_Nummer, ST_Name FROM Tbl_Stichwort ORDER BY ST_Name"));
    while (rows.Step()) {
        auto* item = new QListWidgetItem(rows.ColumnText(1));
        // The number travels with the item, so a later pick needs no lookup by name.
        item->setData(Qt::UserRole, rows.ColumnInt(0));
        List()->addItem(item);
    }
    connect(Item<QLineEdit>(DlgCDiaKeywordList::Search), &QLineEdit::textChanged, this,
            [this](const QString& text) { SelectFirstStartingWith(List(), text); });
    connect(List(), &QListWidget::itemDoubleClicked, this, [this] { OnOK(); });
    return true;
}

void CDiaKeywordList::OnCommand(int id) {
    if (id == DlgCDiaKeywordList::NewKeyword) NewKeyword();
}

void CDiaKeywordList::NewKeyword() {
    CDiaStichwortDet keyword(m_databasePath, this);
    // A cancelled dialog or a negative number means there is no new keyword, so list and hub stay
    // untouched.
    if (keyword.DoModal() != IDOK || keyword.GetStichwortNr() < 0) return;
    auto db = CConnectionRegistry::ForPath(m_databasePath);
    CSqliteStatement row =
        db->Prepare(QStringLiteral("SELECT ST_Name FROM Tbl_Stichwort WHERE ST_Nummer = ?"));
    // The name shown and announced is the one stored in the table under the new number.
    row.BindInt(1, keyword.GetStichwortNr());
    if (!row.Step()) return;
    const QString name = row.ColumnText(0);
    auto* item = new QListWidgetItem(name);
    item->setData(Qt::UserRole, keyword.GetStichwortNr());
    List()->addItem(item);
    // Making the new item current lets the user confirm it with OK straight away.
    List()->setCurrentItem(item);
    if (CMainFrameHub* hub = CMainFrameHub::Current())
        hub->SendUserMessage({UM_KEYWORD_ADDED_ALL, name, keyword.GetStichwortNr()});
}

void CDiaKeywordList::OnOK() {
    QListWidgetItem* chosen = List()->currentItem();
    // In Qt an item can be current without being selected, so both are checked. Otherwise OK could
    // return a keyword that is not highlighted.
    if (!chosen || !chosen->isSelected()) {
        // Resetting the result keeps an earlier choice from being read after a failed OK, and the
        // dialog stays open.
        m_nr = -1;
        m_name.clear();
        ZvMessageBox(this, LoadString(Str::MsgSelectKeywordForEntry), LoadString(Str::CaptionInformation),
                     MB_OK | MB_ICONINFORMATION);
        return;
    }
    m_nr = chosen->data(Qt::UserRole).toInt();
    m_name = chosen->text();
    EndDialog(IDOK);
}

void CDiaKeywordList::OnHelpKey() {
    SendHelpTopic(kHelpTopic);
}

}  // namespace zv
