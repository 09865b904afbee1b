/*
 * Registers the keyword window and four commands that each run a modal dialog built on the stack.
 * The closures keep references to the registry and the application data, so both must live as long
 * as the commands can run. Main window and database path are asked for at the moment of the run.
 * Only the merge command looks at its dialog's outcome, because the keyword tree may then have to
 * be loaded again.
 */
#include "KeywordCommands.h"

#include "CAppData.h"
#include "CDiaAliasStichwort.h"
#include "CDiaContentMerge.h"
#include "CDiaContentTree.h"
#include "CDiaStichwortAlias.h"
#include "CFormStichwort.h"
#include "CMainFrameHub.h"
#include "CStringTable.h"
#include "CommandIds.h"
#include "ICommandRegistry.h"
#include "StringIds.h"
#include "UserMessages.h"
#include "WinTypes.h"

namespace zv {

void RegisterKeywordCommands(ICommandRegistry& registry, CAppData& appData) {
    // The window is opened by the messages in opensFor, while those in receives report changes to
    // keywords.
    registry.AddWindow(
        {.kind = WindowKind::Keyword,
         .title = LoadString(Str::LabelKeyword),
         .section = LoadString(155),
         .defaultSize = QSize(300, 305),
         .closedMessage = UM_KEYWORD_WINDOW_CLOSED,
         .helpTopic = 7,
         .startLog = QStringLiteral("Open keyword window"),
         .closesAfter = DatabaseChange::Rows,
         .receives = {UM_KEYWORD_ADDED_ALL, UM_KEYWORD_CHANGED_ALL, UM_KEYWORD_DELETED_ALL},
         .opensFor = {UM_SHOW_KEYWORD, UM_NEW_KEYWORD},
         .create = [&appData]() -> QWidget* { return new CFormStichwort(appData.GetDatabasePath()); }});
    registry.AddCommand({.id = Cmd::AliasToKeyword, .run = [&registry, &appData] {
                             CDiaAliasStichwort dialog(appData, registry.MainWindow());
                             dialog.DoModal();
                         }});
    registry.AddCommand({.id = Cmd::KeywordToAlias, .run = [&registry, &appData] {
                             CDiaStichwortAlias dialog(appData, registry.MainWindow());
                             dialog.DoModal();
                         }});
    // The general content tree; the folder window runs the command for its own folder.
    registry.AddCommand({.id = Cmd::ContentTree, .run = [&registry, &appData] {
                             CDiaContentTree editor(appData.GetDatabasePath(), registry.MainWindow());
                             // Folder number 0 stands for the general tree and has to be set
                             // before the dialog is shown.
                             editor.SetFolderNr(0);
                             editor.DoModal();
                         }});
    registry.AddCommand({.id = Cmd::KeywordTreeToContents, .run = [&registry, &appData] {
                             CDiaContentMerge merge(appData.GetDatabasePath(), registry.MainWindow());
                             // A cancelled merge, or one that left the keyword tree as it was,
                             // ends here without a reload.
                             if (merge.DoModal() != IDOK || !merge.IsKeywordTreeChanged()) return;
                             // Without a current main frame hub there is nobody to tell, and the
                             // message is dropped.
                             if (CMainFrameHub* hub = CMainFrameHub::Current())
                                 hub->SendUserMessage({UM_RELOAD_KEYWORD_TREE, 0, 0});
                         }});
}

}  // namespace zv
