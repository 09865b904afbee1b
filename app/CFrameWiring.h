#pragma once

namespace zv {

class CAppData;
class CMainFrame;

// Connects the windows and commands of the program's parts to the main frame. Parts that register
// themselves (the picture window, the database maintenance) are not repeated here.
void WireFrame(CMainFrame& frame, CAppData& appData);

}  // namespace zv
