#pragma once

namespace zv {

class CAppData;
class ICommandRegistry;

// Adds the windows and commands of the main-window library to the main frame: the picture window (filled
// from its base query when it opens, unless a search result is handed to it), the picture-folder window,
// the date copy, the start navigator, the bulk change of the picture window's pictures, the database
// maintenance and the backup commands.
void RegisterMainWindowCommands(ICommandRegistry& registry, CAppData& appData);

}  // namespace zv
