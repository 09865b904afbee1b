#pragma once

class QWidget;

namespace zv {

// Centres a top-level window over the main window, or over the screen when there is none.
void CenterOnMainWindow(QWidget* window);

}  // namespace zv
