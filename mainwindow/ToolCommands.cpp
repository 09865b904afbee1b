#include "ToolCommands.h"

#include <iterator>

#include "CAppData.h"
#include "CDiaDateCopy.h"
#include "CDiaNavigator.h"
#include "CommandIds.h"
#include "ICommandRegistry.h"
#include "WinTypes.h"

namespace zv {

namespace {}  // namespace

int NavigatorCommand(int operation) {
    // Image import, quick search, picture window, light table, keyword window, save window placements.
    static constexpr int kCommands[] = {Cmd::ImportDigitalPictures, Cmd::QuickSearch,
                                        Cmd::FilePicture,           Cmd::FileLightTable,
                                        Cmd::FileKeyword,           Cmd::SaveWindowPlacements};
    if (operation < 0 || operation >= static_cast<int>(std::size(kCommands))) return 0;
    return kCommands[operation];
}

void RunDateCopy(ICommandRegistry& frame, CAppData& appData) {
    CDiaDateCopy dialog(appData.GetDatabasePath(), frame.MainWindow());
    // Windows showing the old dates would keep them.
    if (dialog.DoModal() == IDOK) frame.CloseWindowsAfter(Cmd::DateCopy);
}

void RunNavigator(ICommandRegistry& frame, CAppData& appData) {
    CDiaNavigator dialog(appData.GetSettingsNavigator(), appData.GetSettingsStore());
    if (dialog.DoModal() != IDOK) return;
    if (const int command = NavigatorCommand(dialog.GetOperation())) frame.RunCommand(command);
}

}  // namespace zv
