#pragma once

namespace zv {

class CAppData;
class ICommandRegistry;

// The main-frame command that starts an operation of the start navigator (0 to 5); 0 for another index.
int NavigatorCommand(int operation);

// "'Datum Zusatz' in 'Datum' kopieren...": after the copy the windows showing the old dates close.
void RunDateCopy(ICommandRegistry& frame, CAppData& appData);
// The start navigator: runs the command of the chosen operation.
void RunNavigator(ICommandRegistry& frame, CAppData& appData);

}  // namespace zv
