#include "ToolCommands.h"

#include <vector>

#include "CAppData.h"
#include "CDiaDateCopy.h"
#include "CDiaNavigator.h"
#include "CommandIds.h"
#include "ICommandRegistry.h"
#include "WinTypes.h"

namespace zv {

void RunNavigatorChoice(ICommandRegistry& frame, int choice) {
    // The picture window opens first for the import, the quick search and the light table (which is
    // enabled only beside the picture window).
    static const std::vector<std::vector<int>> commands = {{Cmd::FilePicture, Cmd::ImportDigitalPictures},
                                                           {Cmd::FilePicture, Cmd::QuickSearch},
                                                           {Cmd::FilePicture},
                                                           {Cmd::FilePicture, Cmd::FileLightTable},
                                                           {Cmd::FileKeyword},
                                                           {Cmd::SaveWindowPlacements}};
    if (choice < 0 || choice >= static_cast<int>(commands.size())) return;
    for (int id : commands[choice]) frame.RunCommand(id);
}

void RunDateCopy(ICommandRegistry& frame, CAppData& appData) {
    CDiaDateCopy dialog(appData.GetDatabasePath(), frame.MainWindow());
    // Windows showing the old dates would keep them.
    if (dialog.DoModal() == IDOK) frame.CloseWindowsAfter(DatabaseChange::Archive);
}

void RunNavigator(ICommandRegistry& frame, CAppData& appData) {
    CDiaNavigator dialog(appData.GetSettingsNavigator(), appData.GetSettingsStore());
    if (dialog.DoModal() == IDOK) RunNavigatorChoice(frame, dialog.GetOperation());
}

}  // namespace zv
