/*
 * Shows the names of the media in a list and keeps that list in step with the database without
 * reading it again. Each entry carries its ME_Nr as user data, and that number is what goes to
 * CDiaMedium or COpMediumDelete. Adding and changing are left to CDiaMedium, which stores the
 * medium itself, so here the entry is just added or renamed after OK; deleting is run here after a
 * question.
 */
#include "CDiaMediumOver.h"

#include <QLineEdit>
#include <QListWidget>

#include "CConnectionRegistry.h"
#include "CDiaMedium.h"
#include "CErrorBoundary.h"
#include "CMainFrameHub.h"
#include "COpMediumDelete.h"
#include "CServices.h"
#include "CSqliteDatabase.h"
#include "CSqliteStatement.h"
#include "CStringTable.h"
#include "CWaitCursor.h"
#include "DlgCDiaMediumOver.h"
#include "HelpTopic.h"
#include "ListQuickFind.h"
#include "StringIds.h"
#include "UserMessages.h"
#include "WinTypes.h"

namespace zv {

namespace {

constexpr int kHelpTopic = 37;

// The caller owns the item until it is handed to a list with addItem.
QListWidgetItem* Entry(const QString& name, int nr) {
    auto* item = new QListWidgetItem(name);
    item->setData(Qt::UserRole, nr);
    return item;
}

}  // namespace

CDiaMediumOver::CDiaMediumOver(const QString& databasePath, QWidget* parent)
    : CDialogBase(QString::fromLatin1(DlgCDiaMediumOver::kTemplate), parent), m_databasePath(databasePath) {}

QListWidget* CDiaMediumOver::List() const {
    return Item<QListWidget>(DlgCDiaMediumOver::Media);
}

bool CDiaMediumOver::OnInitDialog() {
    Item<QLineEdit>(DlgCDiaMediumOver::Filter)->setMaxLength(50);
    const auto db = CConnectionRegistry::ForPath(m_databasePath);
    CSqliteStatement media = db->Prepare(QStringLiteral("SELECT ME_Name, ME_Nr FROM Tbl_Medium"));
    while (media.Step()) List()->addItem(Entry(media.ColumnText(0), media.ColumnInt(1)));
    connect(Item<QLineEdit>(DlgCDiaMediumOver::Filter), &QLineEdit::textChanged, this,
            [this](const QString& text) { SelectListEntryByPrefix(List(), text); });
    // A double click does not come through OnCommand, so OnEdit gets its own CErrorBoundary here.
    connect(List(), &QListWidget::itemDoubleClicked, this,
            [this] { CErrorBoundary::Run(this, [this] { OnEdit(); }); });
    return true;
}

void CDiaMediumOver::OnCommand(int id) {
    if (id == DlgCDiaMediumOver::Add) OnAdd();
    if (id == DlgCDiaMediumOver::Edit) OnEdit();
    if (id == DlgCDiaMediumOver::Delete) OnDelete();
}

// Takes the first selected entry; with none selected it tells the user, and the callers give up on
// the negative row.
int CDiaMediumOver::SelectedRow() {
    const QList<QListWidgetItem*> selected = List()->selectedItems();
    if (!selected.isEmpty()) return List()->row(selected.first());
    ZvMessageBox(this, LoadString(Str::MsgSelectMedium), LoadString(Str::CaptionInformation),
                 MB_OK | MB_ICONINFORMATION);
    return -1;
}

void CDiaMediumOver::OnAdd() {
    CDiaMedium dialog(m_databasePath, this);
    if (dialog.DoModal() != IDOK) return;
    QListWidgetItem* item = Entry(dialog.GetName(), dialog.GetMediumNr());
    List()->addItem(item);
    List()->setCurrentItem(item);
}

void CDiaMediumOver::OnEdit() {
    const int row = SelectedRow();
    if (row < 0) return;
    QListWidgetItem* item = List()->item(row);
    CDiaMedium dialog(m_databasePath, this);
    // The entry holds an int, while the dialog and the delete operation take medium numbers of 16
    // bits.
    dialog.SetMediumNr(static_cast<qint16>(item->data(Qt::UserRole).toInt()));
    if (dialog.DoModal() != IDOK) return;
    item->setText(dialog.GetName());
    List()->setCurrentItem(item);
}

void CDiaMediumOver::OnDelete() {
    const int row = SelectedRow();
    if (row < 0) return;
    if (ZvMessageBox(this, LoadString(Str::AskDeleteMedium), LoadString(Str::CaptionQuestion),
                     MB_YESNO | MB_ICONQUESTION) != IDYES)
        return;
    CWaitCursor wait;
    const auto db = CConnectionRegistry::ForPath(m_databasePath);
    // The database goes first: if Run throws, the entry stays in the list and no reload is posted.
    COpMediumDelete(*db).Run(static_cast<qint16>(List()->item(row)->data(Qt::UserRole).toInt()));
    // takeItem hands the item over to the caller, so it has to be deleted here.
    delete List()->takeItem(row);
    // The windows that list media or show a picture's file read them again.
    if (CMainFrameHub* hub = CMainFrameHub::Current()) hub->PostUserMessage({UM_RELOAD_MEDIA, 0, 0});
}

void CDiaMediumOver::OnHelpKey() {
    SendHelpTopic(kHelpTopic);
}

}  // namespace zv
