#pragma once

class QWidget;

namespace zv {

class CAppData;
class ICommandRegistry;

// Adds the windows and commands of every library to the main frame, each library through its own
// registration function.
void RegisterProgramCommands(ICommandRegistry& registry, CAppData& appData);

// The database page offered after a failed database check at start-up; true when it closed with OK and
// the application data took the chosen file.
bool RunDatabasePageAtStart(CAppData& appData, QWidget* parent);

}  // namespace zv
