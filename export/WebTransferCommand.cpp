/*
 * Starts the web transfer wizard for the marked or all pictures of a window. The full list is
 * fetched before the scope dialog, so a window without rows gets its message without being asked
 * first. If the marked rows are chosen, they replace that list and are checked for emptiness
 * again.
 */
#include "WebTransferCommand.h"

#include "CAppData.h"
#include "CDiaBildChangeType.h"
#include "CDiaWeb.h"
#include "CServices.h"
#include "CStringTable.h"
#include "StringIds.h"
#include "WinTypes.h"

namespace zv {

namespace {

// Returns IDCANCEL so that both empty cases can return its result directly.
int NothingToSend(QWidget* parent) {
    ZvMessageBox(parent, LoadString(Str::MsgSelectOneEntry), LoadString(Str::CaptionInformation),
                 MB_OK | MB_ICONINFORMATION);
    return IDCANCEL;
}

}  // namespace

int RunWebTransferCommand(QWidget* parent, CAppData& appData,
                          const std::function<std::vector<qint32>()>& marked,
                          const std::function<std::vector<qint32>()>& all) {
    std::vector<qint32> pictures = all();
    if (pictures.empty()) return NothingToSend(parent);
    CDiaBildChangeType scope(CDiaBildChangeType::kWebTransfer, parent);
    if (scope.DoModal() != IDOK) return IDCANCEL;
    if (scope.GetScope() == CDiaBildChangeType::kMarked) {
        pictures = marked();
        if (pictures.empty()) return NothingToSend(parent);
    }
    CDiaWeb wizard(appData, parent);
    wizard.SetPictureList(std::move(pictures));
    return wizard.DoModal();
}

}  // namespace zv
