#pragma once

namespace zv {

class CAppData;
class ICommandRegistry;

// Adds the keyword window and the commands of the keyword-alias assignment and the content trees.
void RegisterKeywordCommands(ICommandRegistry& registry, CAppData& appData);

}  // namespace zv
