#pragma once

namespace zv {

class CAppData;
class ICommandRegistry;

// Adds the commands of the core's database-bound part to the main frame: the option pages of the
// "Optionen" menu, the folder page (32836) and the choice of database.
void RegisterCoreDbCommands(ICommandRegistry& registry, CAppData& appData);

}  // namespace zv
