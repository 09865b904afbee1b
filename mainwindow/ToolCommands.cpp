#include "ToolCommands.h"

#include <iterator>

#include "CAppData.h"
#include "CDiaDateCopy.h"
#include "CDiaNavigator.h"
#include "ICommandRegistry.h"
#include "WinTypes.h"

namespace zv {

namespace {

constexpr int kCmdDateCopy = 32902;

}  // namespace

int NavigatorCommand(int operation) {
    // Image import, quick search, picture window, light table, keyword window, save window placements.
    static constexpr int kCommands[] = {32845, 32843, 32771, 32884, 32782, 32786};
    if (operation < 0 || operation >= static_cast<int>(std::size(kCommands))) return 0;
    return kCommands[operation];
}

void RunDateCopy(ICommandRegistry& frame, CAppData& appData) {
    CDiaDateCopy dialog(appData.GetDatabasePath(), frame.MainWindow());
    // Windows showing the old dates would keep them.
    if (dialog.DoModal() == IDOK) frame.CloseWindowsAfter(kCmdDateCopy);
}

void RunNavigator(ICommandRegistry& frame, CAppData& appData) {
    CDiaNavigator dialog(appData.GetSettingsNavigator(), appData.GetSettingsStore());
    if (dialog.DoModal() != IDOK) return;
    if (const int command = NavigatorCommand(dialog.GetOperation())) frame.RunCommand(command);
}

}  // namespace zv
