/*
 * Runs two modal dialogs in a row: the first settles which rows to export, the second exports
 * them. The row lists come from callbacks, and only the one for the chosen scope is called, after
 * the first dialog was confirmed.
 */
#include "TextExportCommand.h"

#include "CAppData.h"
#include "CDiaExport.h"
#include "CDiaExportType.h"
#include "CServices.h"
#include "CStringTable.h"
#include "StringIds.h"
#include "WinTypes.h"

namespace zv {

int RunTextExportCommand(QWidget* parent, CAppData& appData,
                         const std::function<std::vector<qint32>()>& marked,
                         const std::function<std::vector<qint32>()>& all) {
    CDiaExportType scope(parent);
    if (scope.DoModal() != IDOK) return IDCANCEL;
    const std::vector<qint32> pictures = scope.GetSelection() == CDiaExportType::kAll ? all() : marked();
    // Only an empty marked list stops here; an empty list of all rows still opens the wizard.
    if (scope.GetSelection() == CDiaExportType::kMarked && pictures.empty()) {
        ZvMessageBox(parent, LoadString(Str::MsgSelectOneEntry), LoadString(Str::CaptionInformation),
                     MB_OK | MB_ICONINFORMATION);
        return IDCANCEL;
    }
    CDiaExport wizard(appData.GetDatabasePath(), appData.GetExportOption(), appData.GetSettingsStore(),
                      parent);
    wizard.SetPictureList(pictures);
    return wizard.DoModal();
}

}  // namespace zv
