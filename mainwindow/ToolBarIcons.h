#pragma once
#include <QColor>
#include <QIcon>

namespace zv {

// The picture of a tool-bar command, drawn in color (the look's text colour) from the icon set the
// program carries; a null icon for a command without one.
QIcon ToolBarIcon(int commandId, const QColor& color);

// The program's logo: the About box's picture and the icon of the main and child windows.
QIcon ProgramIcon();

}  // namespace zv
