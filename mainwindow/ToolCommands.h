#pragma once

namespace zv {

class CAppData;
class ICommandRegistry;

// Carries out the operation chosen in the start navigator (0 to 5); another index does nothing.
void RunNavigatorChoice(ICommandRegistry& frame, int choice);

// "'Datum Zusatz' in 'Datum' kopieren...": after the copy the windows showing the old dates close.
void RunDateCopy(ICommandRegistry& frame, CAppData& appData);
// The start navigator: carries out the chosen operation.
void RunNavigator(ICommandRegistry& frame, CAppData& appData);

}  // namespace zv
