/*
 * Takes the user from the scope choice through the import dialog to the reloaded window. Pending
 * edits are settled before anything is chosen, and the record numbers are collected before the
 * dialog runs. Each early return leaves before the rows and the current picture are read again.
 */
#include "PictureMetadataImport.h"

#include <QAbstractItemModel>

#include "CDiaBildChangeType.h"
#include "CDiaMetaReread.h"
#include "CFormBild.h"
#include "CPictureListView.h"
#include "CServices.h"
#include "CStringTable.h"
#include "StringIds.h"
#include "WinTypes.h"

namespace zv {

void RunPictureMetadataImport(CFormBild& form, CSettingsStore& settings, const QString& databasePath) {
    CPictureListView* list = form.GetPictureListCtrl();
    if (list->model()->rowCount() == 0) return;
    // The current picture is read again after the import: edits not yet saved are saved or dropped first.
    if (!form.AskSaveChanges(0)) return;
    CDiaBildChangeType choice(CDiaBildChangeType::kMetadataImport, &form);
    if (choice.DoModal() != IDOK) return;
    const bool marked = choice.GetScope() == CDiaBildChangeType::kMarked;
    if (marked && list->SelectedCount() == 0) {
        ZvMessageBox(&form, LoadString(Str::MsgSelectOneEntry), LoadString(Str::CaptionInformation),
                     MB_OK | MB_ICONINFORMATION);
        return;
    }
    const std::vector<qint32> pictures =
        marked ? form.GetMarkedPictureNumbers() : form.GetAllPictureNumbers();
    if (pictures.empty()) return;
    CDiaMetaReread dialog(settings, databasePath, &form);
    dialog.SetPictureList(QList<int>(pictures.begin(), pictures.end()));
    dialog.DoModal();
    // The dialog's own flag decides, not the result of DoModal, so an import made before the
    // dialog was closed in some other way still refreshes the window.
    if (!dialog.WasImported()) return;
    if (marked)
        form.RefreshMarkedRows();
    else
        form.RefreshAllRows();
    if (form.GetCurrentPicture() >= 0) form.LoadPicture();
}

}  // namespace zv
