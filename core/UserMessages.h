#pragma once

namespace zv {

// Numbers of the user messages that windows send to the main frame (WM_USER + n).
constexpr int WM_USER = 0x400;

constexpr int UM_PICTURE_SELECTION_CHANGED = 0x408;  // wParam 0, lParam 0
constexpr int UM_SHOW_HELP = 0x42B;                  // wParam the help topic, lParam 0
constexpr int UM_LIST_HEADER_RCLICK = 0x47F;         // wParam 0, lParam 0

}  // namespace zv
