#include "SearchCommands.h"

#include "CAppData.h"
#include "CFormSearchBase.h"
#include "ICommandRegistry.h"

namespace zv {

void RegisterSearchCommands(ICommandRegistry& registry, CAppData& appData) {
    // The search windows and report commands add themselves here.
    registry.AddWindow({.kind = WindowKind::QuickSearch,
                        .create = [&appData]() -> QWidget* { return new CFormSearchBase(appData); }});
}

}  // namespace zv
