/*
 * Links the start-up to the command libraries and the database options page, handing one registry
 * and one application data object through to them.
 */
#include "CFrameWiring.h"
#include "CommandIds.h"

#include "CAppData.h"
#include "CatalogCommands.h"
#include "CoreDbCommands.h"
#include "ExportCommands.h"
#include "ImportCommands.h"
#include "MainWindowCommands.h"
#include "OptionPageCommands.h"
#include "SearchCommands.h"
#include "ThumbsCommands.h"
#include "WinTypes.h"

namespace zv {

void RegisterProgramCommands(ICommandRegistry& registry, CAppData& appData) {
    RegisterCoreDbCommands(registry, appData);
    RegisterCatalogCommands(registry, appData);
    RegisterSearchCommands(registry, appData);
    RegisterThumbsCommands(registry, appData);
    RegisterImportCommands(registry, appData);
    RegisterExportCommands(registry, appData);
    RegisterMainWindowCommands(registry, appData);
}

bool RunDatabasePageAtStart(CAppData& appData, QWidget* parent) {
    // Read before the page runs, because a page closed with OK may have put another path into
    // appData, and ReleaseOldDatabase needs the earlier one.
    const QString previous = appData.GetDatabasePath();
    if (RunOptionPage(Cmd::OptionDatabase, appData, parent) != IDOK) return false;
    ReleaseOldDatabase(previous, appData);
    return true;
}

}  // namespace zv
