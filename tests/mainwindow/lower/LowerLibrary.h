#pragma once
#include <vector>

#include "CMainFrameHub.h"
#include "UserMessages.h"
#include "WindowKinds.h"

class QWidget;

namespace zv {

class ICommandRegistry;

// The lower library's own window kind, opened by its menu item, and the message that closes it.
inline constexpr WindowKind kLowerImportWindow{Cmd::ImportMetadata};
inline constexpr int UM_LOWER_IMPORT_CLOSED = WM_USER + 0x300;

// What the lower library's command and window did, and whether its command may run.
struct CLowerLibraryLog {
    bool enabled = true;
    int commandRuns = 0;
    std::vector<QWidget*> openedViews;
    // The user messages its window received.
    std::vector<int> received;
};

// A library below the main window (it links only the core), as imports or the catalog will be: it adds the
// image import command, which opens its import window through the frame, and the window kind itself.
void RegisterLowerLibrary(ICommandRegistry& registry, CLowerLibraryLog& log);

}  // namespace zv
