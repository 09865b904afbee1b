#include "SearchCommands.h"

#include "CAppData.h"
#include "ICommandRegistry.h"

namespace zv {

void RegisterSearchCommands(ICommandRegistry& registry, CAppData& appData) {
    // The search windows and report commands add themselves here.
    static_cast<void>(registry);
    static_cast<void>(appData);
}

}  // namespace zv
