#include "CoreDbCommands.h"

#include "CAppData.h"
#include "ICommandRegistry.h"
#include "OptionPageCommands.h"
#include "WinTypes.h"

namespace zv {

void RegisterCoreDbCommands(ICommandRegistry& registry, CAppData& appData) {
    for (int command : {kCmdOptionMisc, kCmdOptionFeld, kCmdOptionBildNr, kCmdOptionDigital, kCmdOptionExif,
                        kCmdOptionPath})
        registry.AddCommand({.id = command, .run = [&registry, &appData, command] {
                                 RunOptionPage(command, appData, registry.MainWindow());
                             }});
    // Without thumbnails the light table has nothing to show.
    registry.AddCommand({.id = kCmdOptionThumb, .run = [&registry, &appData] {
                             if (RunOptionPage(kCmdOptionThumb, appData, registry.MainWindow()) == IDOK &&
                                 appData.GetOptionThumb().GetOn() == 0)
                                 registry.CloseWindow(WindowKind::LightTable);
                         }});
    // Windows showing the old database's pictures go away once another database is in use.
    registry.AddCommand({.id = kCmdOptionDatabase, .run = [&registry, &appData] {
                             const QString previous = appData.GetDatabasePath();
                             if (RunOptionPage(kCmdOptionDatabase, appData, registry.MainWindow()) != IDOK)
                                 return;
                             registry.CloseWindowsAfter(kCmdOptionDatabase);
                             ReleaseOldDatabase(previous, appData);
                         }});
}

}  // namespace zv
