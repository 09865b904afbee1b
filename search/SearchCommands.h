#pragma once

namespace zv {

class CAppData;
class ICommandRegistry;

// Adds the search and report commands and windows to the main frame.
void RegisterSearchCommands(ICommandRegistry& registry, CAppData& appData);

}  // namespace zv
