#pragma once

namespace zv {

class CAppData;
class CMainFrame;

// Plugs the picture-folder window, the date copy ("'Datum Zusatz' in 'Datum' kopieren...") and the start
// navigator into the main frame.
void RegisterToolCommands(CMainFrame& frame, CAppData& appData);

}  // namespace zv
