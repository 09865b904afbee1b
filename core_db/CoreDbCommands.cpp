/*
 * Registers the option page commands; each handler runs its page through RunOptionPage, and two of
 * them do more once the page returned IDOK. The handlers keep references to the registry and the
 * application data, so both must outlive the registered commands.
 */
#include "CoreDbCommands.h"
#include "CommandIds.h"

#include "CAppData.h"
#include "ICommandRegistry.h"
#include "OptionPageCommands.h"
#include "WinTypes.h"

namespace zv {

void RegisterCoreDbCommands(ICommandRegistry& registry, CAppData& appData) {
    // The handler captures command by value, because the loop variable is gone by the time the
    // user picks the command.
    for (int command : {Cmd::OptionMisc, Cmd::OptionFeld, Cmd::OptionBildNr, Cmd::OptionDigital,
                        Cmd::OptionExif, Cmd::OptionPath})
        registry.AddCommand({.id = command, .run = [&registry, &appData, command] {
                                 RunOptionPage(command, appData, registry.MainWindow());
                             }});
    // Without thumbnails the light table has nothing to show.
    registry.AddCommand({.id = Cmd::OptionThumb, .run = [&registry, &appData] {
                             // The page runs first, so GetOn is asked only after IDOK and tells
                             // the new setting.
                             if (RunOptionPage(Cmd::OptionThumb, appData, registry.MainWindow()) == IDOK &&
                                 appData.GetOptionThumb().GetOn() == 0)
                                 registry.CloseWindow(WindowKind::LightTable);
                         }});
    // Windows showing the old database's pictures go away once another database is in use.
    registry.AddCommand({.id = Cmd::OptionDatabase, .run = [&registry, &appData] {
                             // A copy taken before the page can change the path;
                             // ReleaseOldDatabase later compares it with the path then in use.
                             const QString previous = appData.GetDatabasePath();
                             if (RunOptionPage(Cmd::OptionDatabase, appData, registry.MainWindow()) != IDOK)
                                 return;
                             registry.CloseWindowsAfter(DatabaseChange::Archive);
                             ReleaseOldDatabase(previous, appData);
                         }});
}

}  // namespace zv
