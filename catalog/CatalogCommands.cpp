/*
 * Binds the keyword-tree commands to the registry, each id with a lambda that opens a dialog or
 * starts a rebuild when the command is run. The lambdas hold references to the registry and the
 * application data, so both must outlive the registered commands. Database path and main window
 * are asked for at each run, not at registration, so later changes are seen. Two further functions
 * add the record and keyword commands.
 */
#include "CatalogCommands.h"

#include "CAppData.h"
#include "CDataKeywordTree.h"
#include "CDiaDbBuildKeywordTree.h"
#include "CDiaKeywordTree.h"
#include "CDiaKeywordTreeDel.h"
#include "CDiaStatus1.h"
#include "CMainFrameHub.h"
#include "CServices.h"
#include "CStringTable.h"
#include "CatalogRecordCommands.h"
#include "CommandIds.h"
#include "ICommandRegistry.h"
#include "KeywordCommands.h"
#include "StringIds.h"
#include "UserMessages.h"
#include "WinTypes.h"

namespace zv {

namespace {

// Rewrites the derived keyword links of the whole archive after a question.
void RebuildDatabase(QWidget* parent, const QString& databasePath) {
    if (ZvMessageBox(parent, LoadString(Str::AskRebuildDatabase), LoadString(Str::CaptionQuestion),
                     MB_YESNO | MB_ICONQUESTION) != IDYES)
        return;
    {
        // The block ends the progress window before the closing message appears.
        CDiaStatus1 progress(parent);
        progress.ShowCentered();
        CDataKeywordTree::RebuildDerivedKeywordLinks(databasePath, &progress);
    }
    ZvMessageBox(parent, LoadString(Str::MsgRunDone), LoadString(Str::CaptionInformation),
                 MB_OK | MB_ICONINFORMATION);
}

// The picture window shows the tree again.
void PostTreeReload() {
    // Without a current hub there is no one to tell and the reload is skipped.
    if (CMainFrameHub* hub = CMainFrameHub::Current()) hub->PostUserMessage({UM_RELOAD_KEYWORD_TREE, 0, 0});
}

}  // namespace

void RegisterCatalogCommands(ICommandRegistry& registry, CAppData& appData) {
    registry.AddCommand({.id = Cmd::KeywordTree, .run = [&registry, &appData] {
                             CDiaKeywordTree editor(appData.GetDatabasePath(), registry.MainWindow());
                             editor.DoModal();
                         }});
    registry.AddCommand({.id = Cmd::RebuildDatabase, .run = [&registry, &appData] {
                             RebuildDatabase(registry.MainWindow(), appData.GetDatabasePath());
                         }});
    // Both ids open the same dialog and differ only in kind, which is copied into the lambda
    // because entry ends with the loop.
    for (const auto& entry :
         {std::pair{int(Cmd::MatchKeywordsToTree), CDiaDbBuildKeywordTree::EKind::Build},
          std::pair{int(Cmd::ClearKeywordTreeLinks), CDiaDbBuildKeywordTree::EKind::Reset}})
        registry.AddCommand({.id = entry.first, .run = [&registry, &appData, kind = entry.second] {
                                 CDiaDbBuildKeywordTree run(kind, appData.GetDatabasePath(),
                                                            registry.MainWindow());
                                 run.DoModal();
                             }});
    registry.AddCommand({.id = Cmd::DeleteUnusedTreeEntries, .run = [&registry, &appData] {
                             CDiaKeywordTreeDel run(appData.GetDatabasePath(), registry.MainWindow());
                             run.DoModal();
                             // Asked after the dialog has closed; a run that deleted nothing
                             // spares the reload.
                             if (run.HasDeleted()) PostTreeReload();
                         }});
    RegisterCatalogRecordCommands(registry, appData);
    RegisterKeywordCommands(registry, appData);
}

}  // namespace zv
