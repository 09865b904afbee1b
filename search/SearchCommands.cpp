#include "SearchCommands.h"

#include "CAppData.h"
#include "CDiaReport.h"
#include "CommandIds.h"
#include "ICommandRegistry.h"

namespace zv {

void RegisterSearchCommands(ICommandRegistry& registry, CAppData& appData) {
    registry.AddCommand({.id = Cmd::ReportTemplates, .run = [&registry, &appData] {
                             CDiaReport dialog(appData.GetDatabasePath(), registry.MainWindow());
                             dialog.DoModal();
                         }});
}

}  // namespace zv
