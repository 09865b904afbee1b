#pragma once
#include <QIcon>

namespace zv {

// The program's icon for the main window and every child window: the program's logo from the resources;
// until the logo is there, a blank icon, so that no window shows the toolkit's logo instead.
QIcon ProgramIcon();

}  // namespace zv
