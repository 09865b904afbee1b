#pragma once

namespace zv {

class CAppData;
class ICommandRegistry;

// Adds the catalog's commands and windows to the main frame: keywords, aliases, the keyword tree and its
// maintenance runs, storage media, objects and web users.
void RegisterCatalogCommands(ICommandRegistry& registry, CAppData& appData);

}  // namespace zv
