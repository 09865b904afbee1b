/*
 * Lists the web users and starts creating, changing and deleting them. Each entry carries its
 * user's number under Qt::UserRole, and editing and deleting take it from there. A new user makes
 * the list load again, whereas an edit or a delete touches just the one entry. The item pointer
 * from SelectedOrWarn stays in use across a modal dialog or question, so nothing may refill the
 * list in that time.
 */
#include "CDiaUserOver.h"

#include <QLineEdit>
#include <QListWidget>

#include "CConnectionRegistry.h"
#include "CCtrlLoad.h"
#include "CDiaUserDet.h"
#include "CErrorBoundary.h"
#include "COpUserDelete.h"
#include "CServices.h"
#include "CStringTable.h"
#include "DlgCDiaUserOver.h"
#include "HelpTopic.h"
#include "ListQuickFind.h"
#include "StringIds.h"
#include "WinTypes.h"

namespace zv {

namespace {

constexpr int kHelpTopic = 102;

}  // namespace

CDiaUserOver::CDiaUserOver(const QString& databasePath, QWidget* parent)
    : CDialogBase(QString::fromLatin1(DlgCDiaUserOver::kTemplate), parent), m_databasePath(databasePath) {}

QListWidget* CDiaUserOver::List() const {
    return Item<QListWidget>(DlgCDiaUserOver::Users);
}

bool CDiaUserOver::OnInitDialog() {
    CCtrlLoad::FillUserList(List());
    // Blanks around the typed text do not count: " ab " looks for "ab".
    connect(Item<QLineEdit>(DlgCDiaUserOver::Find), &QLineEdit::textChanged, this,
            [this](const QString& text) { SelectListEntryByPrefix(List(), text.trimmed()); });
    connect(List(), &QListWidget::itemDoubleClicked, this,
            [this] { CErrorBoundary::Run(this, [this] { OnEditUser(); }); });
    return true;
}

void CDiaUserOver::OnCommand(int id) {
    if (id == DlgCDiaUserOver::New) OnNewUser();
    if (id == DlgCDiaUserOver::Edit) OnEditUser();
    if (id == DlgCDiaUserOver::Delete) OnDeleteUser();
}

QListWidgetItem* CDiaUserOver::SelectedOrWarn() {
    const QList<QListWidgetItem*> selected = List()->selectedItems();
    if (!selected.isEmpty()) return selected.first();
    ZvMessageBox(this, LoadString(Str::MsgSelectListEntry), LoadString(Str::CaptionInformation),
                 MB_OK | MB_ICONINFORMATION);
    return nullptr;
}

void CDiaUserOver::OnNewUser() {
    CDiaUserDet dialog(m_databasePath, this);
    if (dialog.DoModal() == IDOK) CCtrlLoad::FillUserList(List());
}

void CDiaUserOver::OnEditUser() {
    QListWidgetItem* item = SelectedOrWarn();
    if (!item) return;
    CDiaUserDet dialog(m_databasePath, this);
    dialog.SetUserNr(item->data(Qt::UserRole).toInt());
    if (dialog.DoModal() != IDOK) return;
    // The text comes from the dialog's result, as the account may have been trimmed on saving; the
    // number under Qt::UserRole stays.
    item->setText(dialog.GetAccount());
    List()->setCurrentItem(item);
}

void CDiaUserOver::OnDeleteUser() {
    QListWidgetItem* item = SelectedOrWarn();
    if (!item) return;
    if (ZvMessageBox(this, LoadString(Str::AskDeleteUser), LoadString(Str::CaptionQuestion),
                     MB_YESNO | MB_ICONQUESTION) != IDYES)
        return;
    const auto db = CConnectionRegistry::ForPath(m_databasePath);
    // The database goes first: if Run throws, the user stays listed. Deleting the item afterwards
    // also removes it from the list.
    COpUserDelete(*db).Run(item->data(Qt::UserRole).toInt());
    delete item;
}

void CDiaUserOver::OnHelpKey() {
    SendHelpTopic(kHelpTopic);
}

}  // namespace zv
