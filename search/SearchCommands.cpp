/*
 * Registers the two search windows, the report template command and, through
 * RegisterStatisticsCommands, the statistics commands. Nothing is opened here: the registry gets
 * descriptions with callbacks that build a window or dialog when they are called. The callbacks
 * hold references, so the registry and the application data must outlive them.
 */
#include "SearchCommands.h"

#include "CAppData.h"
#include "CDiaReport.h"
#include "CFormSearchBase.h"
#include "CFormSuche2.h"
#include "CStringTable.h"
#include "CommandIds.h"
#include "ICommandRegistry.h"
#include "StatisticsCommands.h"
#include "UserMessages.h"

namespace zv {

void RegisterSearchCommands(ICommandRegistry& registry, CAppData& appData) {
    // Designated initialisers must follow the order in which the members are declared, so a new
    // entry cannot go just anywhere.
    registry.AddWindow({.kind = WindowKind::ProSearch,
                        .title = QStringLiteral("Profisuche"),
                        .section = LoadString(177),
                        .defaultSize = QSize(490, 245),
                        .closedMessage = UM_PROSEARCH_WINDOW_CLOSED,
                        .helpTopic = 8,
                        .startLog = QStringLiteral("Open search window"),
                        .closesAfter = DatabaseChange::Rows,
                        .create = [&appData]() -> QWidget* {
                            // Path and country setting are read at each creation, so a window
                            // opened later gets the values of that moment.
                            return new CFormSuche2(appData.GetDatabasePath(), appData.GetSettingsStore(),
                                                   appData.GetOptionMisc().GetShowCountryState());
                        }});
    RegisterStatisticsCommands(registry, appData);
    // The quick search holds no data of the archive: it stays open after database-wide changes.
    registry.AddWindow({.kind = WindowKind::QuickSearch,
                        .title = QStringLiteral("Schnellsuche"),
                        .section = LoadString(527),
                        .defaultSize = QSize(370, 110),
                        .closedMessage = UM_QUICKSEARCH_WINDOW_CLOSED,
                        .startLog = QStringLiteral("Open fast search window"),
                        .create = [&appData]() -> QWidget* { return new CFormSearchBase(appData); }});
    // The dialog lives on the stack for one run, with the main window as its parent, and is gone
    // when DoModal returns.
    registry.AddCommand({.id = Cmd::ReportTemplates, .run = [&registry, &appData] {
                             CDiaReport dialog(appData.GetDatabasePath(), registry.MainWindow());
                             dialog.DoModal();
                         }});
}

}  // namespace zv
