/*
 * Registers two commands that each ask in a dialog first and touch the picture window only after
 * OK. The hierarchical search turns the chosen node into SQL and hands the text to the hub as a
 * message, while the missing-file search opens the window through the registry and calls the form
 * directly.
 */
#include "PictureSearchCommands.h"

#include "CAppData.h"
#include "CDiaImageNoFile.h"
#include "CDiaKeywordTreeSelect.h"
#include "CFormBild.h"
#include "CMainFrameHub.h"
#include "COpSearchHierarchy.h"
#include "CommandIds.h"
#include "ICommandRegistry.h"
#include "UserMessages.h"
#include "WinTypes.h"

namespace zv {

namespace {

void RunHierarchicalSearch(ICommandRegistry& registry, CAppData& appData) {
    CDiaKeywordTreeSelect chooser(appData.GetDatabasePath(), appData.GetSettingsStore(),
                                  registry.MainWindow());
    chooser.SetSearchMode(1);
    // OK can be pressed with no node chosen; a negative node then ends the command like a cancel.
    if (chooser.DoModal() != IDOK || chooser.GetSelectedNode() < 0) return;
    COpSearchHierarchy search(appData.GetDatabasePath());
    search.SetNode(chooser.GetSelectedNode());
    QString sql;
    search.BuildSql(sql);
    // The hub opens the picture window without filling it first and makes the text its base query.
    if (CMainFrameHub* hub = CMainFrameHub::Current()) hub->SendUserMessage({UM_SHOW_SEARCH_RESULT, sql, 0});
}

void RunMissingFileSearch(ICommandRegistry& registry, CAppData& appData) {
    CDiaImageNoFile dialog(appData.GetDatabasePath(), appData.GetSettingsStore(), registry.MainWindow());
    // The order of the two tests matters: a cancelled dialog must not open the picture window. The
    // view is fetched only after opening has succeeded, and the cast skips the search if it is not
    // a CFormBild.
    if (dialog.DoModal() != IDOK || !registry.OpenWindow(WindowKind::Picture)) return;
    if (auto* form = qobject_cast<CFormBild*>(registry.WindowView(WindowKind::Picture)))
        form->FindMissingFiles(dialog.GetSearchType(), dialog.GetMedium());
}

}  // namespace

// The commands keep references to registry and appData, so both must live as long as a command can
// still be run.
void RegisterPictureSearchCommands(ICommandRegistry& registry, CAppData& appData) {
    registry.AddCommand({.id = Cmd::HierarchicalSearch,
                         .run = [&registry, &appData] { RunHierarchicalSearch(registry, appData); }});
    registry.AddCommand({.id = Cmd::MissingFileSearch,
                         .run = [&registry, &appData] { RunMissingFileSearch(registry, appData); }});
}

}  // namespace zv
