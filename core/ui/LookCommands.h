#pragma once

namespace zv {

// The looks of the main window (1-11) and the commands of the menu "Benutzeroberfläche"
// (Cmd::LookWindows2000-Cmd::LookBlack) that choose them. The look itself is drawn by ApplyLookStyle.
int LookForCommand(int commandId);
// 0 for a look outside 1-11.
int CommandForLook(int look);

}  // namespace zv
