#pragma once

namespace zv {

class CAppData;
class ICommandRegistry;

// The main frame's searches that fill the picture window directly: the hierarchical search (a node of
// the keyword tree) and the search for pictures whose image file is missing.
void RegisterPictureSearchCommands(ICommandRegistry& registry, CAppData& appData);

}  // namespace zv
