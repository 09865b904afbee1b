#pragma once

namespace zv {

class CAppData;
class ICommandRegistry;

// The three statistics commands of the tools menu: overview, keyword assignments, keyword tree.
void RegisterStatisticsCommands(ICommandRegistry& registry, CAppData& appData);

}  // namespace zv
