/*
 * Registers three statistics commands that differ only in the dialog they open. Each callback
 * calls RunStatistics with its dialog type, and nothing is built before the command runs.
 */
#include "StatisticsCommands.h"

#include "CAppData.h"
#include "CDiaStatisticKeywordTree.h"
#include "CDiaStatistikOver.h"
#include "CDiaStatistikStichwort.h"
#include "CommandIds.h"
#include "ICommandRegistry.h"

namespace zv {

namespace {

// Any dialog constructed from a database path and a parent widget fits. The path is read on each
// run, so the dialog works on the archive set at that time.
template <typename Dialog>
void RunStatistics(ICommandRegistry& registry, CAppData& appData) {
    Dialog dialog(appData.GetDatabasePath(), registry.MainWindow());
    dialog.DoModal();
}

}  // namespace

void RegisterStatisticsCommands(ICommandRegistry& registry, CAppData& appData) {
    // The references are kept in the callback, so both objects must live as long as the command
    // can run.
    registry.AddCommand({.id = Cmd::StatisticsOverview, .run = [&registry, &appData] {
                             RunStatistics<CDiaStatistikOver>(registry, appData);
                         }});
    registry.AddCommand({.id = Cmd::StatisticsKeywords, .run = [&registry, &appData] {
                             RunStatistics<CDiaStatistikStichwort>(registry, appData);
                         }});
    registry.AddCommand({.id = Cmd::StatisticsKeywordTree, .run = [&registry, &appData] {
                             RunStatistics<CDiaStatisticKeywordTree>(registry, appData);
                         }});
}

}  // namespace zv
