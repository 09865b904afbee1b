#pragma once

namespace zv {

class CAppData;
class ICommandRegistry;

// The commands and the window of storage media, objects, web users and the alias and user files.
void RegisterCatalogRecordCommands(ICommandRegistry& registry, CAppData& appData);

}  // namespace zv
