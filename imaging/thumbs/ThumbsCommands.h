#pragma once

namespace zv {

class CAppData;
class ICommandRegistry;

// The light table, the digital-image window and the thumbnail commands, added to the main frame.
void RegisterThumbsCommands(ICommandRegistry& registry, CAppData& appData);

}  // namespace zv
