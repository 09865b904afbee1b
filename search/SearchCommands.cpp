#include "SearchCommands.h"

#include "CAppData.h"
#include "CDiaReport.h"
#include "CFormSearchBase.h"
#include "CFormSuche2.h"
#include "CommandIds.h"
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
    registry.AddCommand({.id = Cmd::ReportTemplates, .run = [&registry, &appData] {
                             CDiaReport dialog(appData.GetDatabasePath(), registry.MainWindow());
                             dialog.DoModal();
                         }});
}

}  // namespace zv
