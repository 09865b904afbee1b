#pragma once
#include <span>

class QMenu;

namespace zv {

class CCommandTarget;

// One entry of a window's pop-up menu: the string id of its text and the command it runs. An entry with
// text id 0 is a separator.
struct CCommandMenuEntry {
    int textId = 0;
    int command = 0;
};

// Adds the entries to the menu. Each entry is enabled as the target says its command is (a command the
// target does not handle is disabled); triggering it runs the command through the
// target inside the error boundary.
void FillCommandMenu(QMenu& menu, std::span<const CCommandMenuEntry> entries, CCommandTarget& target);

}  // namespace zv
