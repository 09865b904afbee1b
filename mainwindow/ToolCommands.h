#pragma once

namespace zv {

class CAppData;
class CMainFrame;

// The main-frame command that starts an operation of the start navigator (0 to 5); 0 for another index.
int NavigatorCommand(int operation);

// Plugs the picture-folder window, the date copy ("'Datum Zusatz' in 'Datum' kopieren...") and the start
// navigator into the main frame.
void RegisterToolCommands(CMainFrame& frame, CAppData& appData);

}  // namespace zv
