#pragma once
#include <functional>
#include <vector>

#include "ICommandRegistry.h"

namespace zv::test {

// The window kinds of the program as its libraries register them, in their order, without their own
// steps: each view is made by create.
std::vector<CWindowEntry> ProgramWindowEntries(const std::function<QWidget*(WindowKind)>& create);

// Registers the program's window kinds with registry, each view made by create.
void AddProgramWindows(ICommandRegistry& registry, const std::function<QWidget*(WindowKind)>& create);

}  // namespace zv::test
