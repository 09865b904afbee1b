#pragma once

namespace zv {

class CAppData;
class CMainFrame;

// Lets the main frame open the picture window: the view of its window kind is a CFormBild on the
// application data, filled with UpdateList(0) unless the frame opens it for a search result.
void InstallPictureWindow(CMainFrame& frame, CAppData& appData);

}  // namespace zv
