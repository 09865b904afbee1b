#include "SearchCommands.h"

#include "CAppData.h"
#include "CFormSearchBase.h"
#include "CFormSuche2.h"
#include "ICommandRegistry.h"
#include "StatisticsCommands.h"

namespace zv {

void RegisterSearchCommands(ICommandRegistry& registry, CAppData& appData) {
    registry.AddWindow({.kind = WindowKind::ProSearch, .create = [&appData]() -> QWidget* {
                            return new CFormSuche2(appData.GetDatabasePath(), appData.GetSettingsStore(),
                                                   appData.GetOptionMisc().GetShowCountryState());
                        }});
    RegisterStatisticsCommands(registry, appData);
    registry.AddWindow({.kind = WindowKind::QuickSearch,
                        .create = [&appData]() -> QWidget* { return new CFormSearchBase(appData); }});
}

}  // namespace zv
