/*
 * Translates between the look numbers of the main window and their menu commands. Both directions
 * search the one table kLooks, so a further look needs a row there and a larger array size.
 */
#include "LookCommands.h"

#include <array>

#include "CommandIds.h"

namespace zv {

namespace {

struct LookEntry {
    int look;
    int command;
};

constexpr std::array<LookEntry, 11> kLooks = {{{1, Cmd::LookWindows2000},
                                               {2, Cmd::LookOfficeXp},
                                               {3, Cmd::LookWindowsXp},
                                               {4, Cmd::LookOffice2003},
                                               {5, Cmd::LookVisualStudio2005},
                                               {6, Cmd::LookVisualStudio2008},
                                               {7, Cmd::LookBlue},
                                               {8, Cmd::LookBlack},
                                               {9, Cmd::LookSilver},
                                               {10, Cmd::LookAqua},
                                               {11, Cmd::LookWindows7}}};

}  // namespace

int LookForCommand(int commandId) {
    for (const LookEntry& e : kLooks)
        if (e.command == commandId) return e.look;
    // A command without a row in the table counts as look 6, so callers get a usable look for any
    // id.
    return 6;
}

// Compares the look numbers, not the positions in the table: 8 gives Cmd::LookBlack.
int CommandForLook(int look) {
    for (const LookEntry& e : kLooks)
        if (e.look == look) return e.command;
    return 0;
}

}  // namespace zv
