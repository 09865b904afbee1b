#pragma once

class QWidget;

namespace zv {

// Centres a top-level window over its parent window, else over the main window, else over the screen.
void CenterWindow(QWidget* window);

}  // namespace zv
