#pragma once
#include "CommandIds.h"

namespace zv {

// The looks of the main window (1-11, stored as "GuiLook" of the general options) and the commands of
// the menu "Benutzeroberfläche" (Cmd::LookWindows2000-Cmd::LookBlack) that choose them.
int LookForCommand(int commandId);
// 0 for a look outside 1-11.
int CommandForLook(int look);
// Gives the application the style and palette that stand in for the look's visual manager; a look outside
// 1-11 gets the one of the default look 8.
void ApplyLookStyle(int look);

}  // namespace zv
