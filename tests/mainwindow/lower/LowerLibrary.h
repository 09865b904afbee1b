#pragma once
#include <vector>

class QWidget;

namespace zv {

class ICommandRegistry;

// What the lower library's command and window did, and whether its command may run.
struct CLowerLibraryLog {
    bool enabled = true;
    int commandRuns = 0;
    std::vector<QWidget*> openedViews;
};

// A library below the main window (it links only the core), as imports or the catalog will be: it adds the
// image import command, which opens the objects window through the frame, and the objects window itself.
void RegisterLowerLibrary(ICommandRegistry& registry, CLowerLibraryLog& log);

}  // namespace zv
