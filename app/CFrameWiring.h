#pragma once

class QWidget;

namespace zv {

class CAppData;
class CMainFrame;

// Connects the windows and commands of the program's parts to the main frame. Parts that register
// themselves (the picture window, the database maintenance) are not repeated here.
void WireFrame(CMainFrame& frame, CAppData& appData);

// The database page offered after a failed database check at start-up; true when it closed with OK and
// the application data took the chosen file.
bool RunDatabasePageAtStart(CAppData& appData, QWidget* parent);

}  // namespace zv
