/*
 * Leads the user from the choice of scope through the bulk change dialog and then refreshes what
 * the picture window shows. Each step can end the command, and the rows are read again only when
 * the dialog reports a change. The scope chosen at the start decides both which picture numbers
 * are handed over and which rows are refreshed.
 */
#include "PictureBulkChange.h"

#include <QAbstractItemModel>

#include "CConnectionRegistry.h"
#include "CDiaBildChange.h"
#include "CDiaBildChangeType.h"
#include "CFormBild.h"
#include "CPictureListView.h"
#include "CServices.h"
#include "CStringTable.h"
#include "StringIds.h"
#include "WinTypes.h"

namespace zv {

namespace {

void NeedsMarkedEntry(CFormBild& form) {
    ZvMessageBox(&form, LoadString(Str::MsgSelectOneEntry), LoadString(Str::CaptionInformation),
                 MB_OK | MB_ICONINFORMATION);
}

}  // namespace

void RunPictureBulkChange(CFormBild& form, const QString& databasePath) {
    CPictureListView* list = form.GetPictureListCtrl();
    if (list->model()->rowCount() == 0) {
        NeedsMarkedEntry(form);
        return;
    }
    // The current picture is read again after the change: edits not yet saved are saved or dropped first.
    if (!form.AskSaveChanges(0)) return;
    CDiaBildChangeType choice(CDiaBildChangeType::kChangeData, &form);
    if (choice.DoModal() != IDOK) return;
    const bool marked = choice.GetScope() == CDiaBildChangeType::kMarked;
    // Checked only after the choice, because the scope of all listed pictures needs no marked row.
    if (marked && list->SelectedCount() == 0) {
        NeedsMarkedEntry(form);
        return;
    }
    const std::vector<qint32> pictures =
        marked ? form.GetMarkedPictureNumbers() : form.GetAllPictureNumbers();
    // The dialog works on a reference to this database; db is declared first and so outlives it.
    const std::shared_ptr<CSqliteDatabase> db = CConnectionRegistry::ForPath(databasePath);
    CDiaBildChange dialog(*db, &form);
    dialog.SetPictureList(QList<int>(pictures.begin(), pictures.end()));
    if (dialog.DoModal() != IDOK || !dialog.HasChanged()) return;
    if (marked)
        form.RefreshMarkedRows();
    else
        form.RefreshAllRows();
    // Without a current picture, its number being below 0, there is no form content to read again.
    if (form.GetCurrentPicture() >= 0) form.LoadPicture();
}

}  // namespace zv
