#pragma once
#include <QIcon>
#include <QPalette>

namespace zv {

// The picture of a tool-bar command from the icon set the program carries, drawn in the palette's window
// text colour and, for a disabled command, in its disabled one; a null icon for a command without one.
QIcon ToolBarIcon(int commandId, const QPalette& palette);

// The program's logo: the About box's picture and the icon of the main and child windows.
QIcon ProgramIcon();

}  // namespace zv
