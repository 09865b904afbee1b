/*
 * Lets the user choose between marked and all pictures, then runs the gallery wizard on the chosen
 * list. The rows are fetched only after the scope dialog was confirmed. The wizard needs its list
 * and program folder before DoModal.
 */
#include "WebGalleryCommand.h"

#include "CAppData.h"
#include "CDiaBildChangeType.h"
#include "CDiaHTML.h"
#include "CServices.h"
#include "CStringTable.h"
#include "StringIds.h"
#include "WinTypes.h"

namespace zv {

int RunWebGalleryCommand(QWidget* parent, CAppData& appData,
                         const std::function<std::vector<qint32>()>& marked,
                         const std::function<std::vector<qint32>()>& all) {
    CDiaBildChangeType scope(CDiaBildChangeType::kWebGallery, parent);
    if (scope.DoModal() != IDOK) return IDCANCEL;
    const bool everything = scope.GetScope() == CDiaBildChangeType::kAll;
    const std::vector<qint32> pictures = everything ? all() : marked();
    // Only an empty marked list stops here; an empty list of all rows still goes to the wizard.
    if (!everything && pictures.empty()) {
        ZvMessageBox(parent, LoadString(Str::MsgSelectOneEntry), LoadString(Str::CaptionInformation),
                     MB_OK | MB_ICONINFORMATION);
        return IDCANCEL;
    }
    CDiaHTML wizard(appData.GetDatabasePath(), appData.GetSettingsStore(), parent);
    wizard.SetPictureList(pictures);
    wizard.SetProgramFolder(appData.GetProgramFolder());
    return wizard.DoModal();
}

}  // namespace zv
