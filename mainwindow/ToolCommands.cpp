#include "ToolCommands.h"

#include "CAppData.h"
#include "CDiaDateCopy.h"
#include "CDiaNavigator.h"
#include "CFormFolder.h"
#include "CMainFrame.h"
#include "WinTypes.h"

namespace zv {

namespace {

constexpr int kCmdDateCopy = 32902;
constexpr int kCmdNavigator = 32895;

}  // namespace

void RegisterToolCommands(CMainFrame& frame, CAppData& appData) {
    frame.SetViewFactory(WindowKind::Folder, [&appData]() -> QWidget* {
        return new CFormFolder(appData.GetDatabasePath(), appData.GetSettingsStore());
    });
    frame.SetCommandHandler(kCmdDateCopy, [&frame, &appData] {
        CDiaDateCopy dialog(appData.GetDatabasePath(), &frame);
        // Windows showing the old dates would keep them.
        if (dialog.DoModal() == IDOK) frame.CloseWindowsAfter(kCmdDateCopy);
    });
    frame.SetCommandHandler(kCmdNavigator, [&frame, &appData] {
        CDiaNavigator dialog(appData.GetSettingsNavigator(), appData.GetSettingsStore());
        if (dialog.DoModal() == IDOK) frame.RunNavigatorChoice(dialog.GetOperation());
    });
}

}  // namespace zv
