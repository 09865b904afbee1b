/*
 * Registers the picture window, the folder window and their commands with the main frame. Nothing
 * is opened here: the entries carry closures that the frame calls later to make a window, to fill
 * it once it is open, or to run a command. Commands that need the picture window look it up anew
 * at each call, as it may have been closed or made again since.
 */
#include "MainWindowCommands.h"
#include "CommandIds.h"

#include <utility>

#include "BackupCommands.h"
#include "CAppData.h"
#include "CConnectionRegistry.h"
#include "CDbException.h"
#include "CFormBild.h"
#include "CFormFolder.h"
#include "CStringTable.h"
#include "DatabaseCommands.h"
#include "FolderHelpers.h"
#include "ICommandRegistry.h"
#include "PictureBulkChange.h"
#include "PictureSearchCommands.h"
#include "ToolCommands.h"
#include "UserMessages.h"

namespace zv {

namespace {

// Whether the file is an archive the list can be filled from. Before start-up has checked the database
// (the first run's window layout) the window opens empty instead.
bool HasPictureTable(const QString& path) {
    // A missing file is answered before a connection is asked for.
    if (!FileExists(path)) return false;
    try {
        return CConnectionRegistry::ForPath(path)->TableExists(QStringLiteral("Tbl_Bild"));
    } catch (const CDbException&) {
        // A database that cannot be opened or read counts as one without the table, so the window
        // still opens, only empty.
        return false;
    }
}

// Null when the registry has no view of that kind or the view is of another class; callers must
// test the result.
CFormBild* PictureWindow(const ICommandRegistry& registry) {
    return qobject_cast<CFormBild*>(registry.WindowView(WindowKind::Picture));
}

}  // namespace

// The closures keep references to registry and appData, so both must outlive the registered
// entries. The order of the AddWindow calls matters too: the window table lists its kinds in the
// order of registration.
void RegisterMainWindowCommands(ICommandRegistry& registry, CAppData& appData) {
    registry.AddWindow(
        {.kind = WindowKind::Picture,
         .title = QStringLiteral("Bild"),
         .section = LoadString(133),
         .defaultSize = QSize(840, 660),
         .closedMessage = UM_PICTURE_WINDOW_CLOSED,
         .helpTopic = 1,
         .startLog = QStringLiteral("Open image window"),
         .closesAfter = DatabaseChange::Rows,
         .receives = {UM_RELOAD_PICTURE_PAGES, UM_REFRESH_PICTURE_ROWS, UM_PICTURE_SELECTION_CHANGED,
                      UM_KEYWORD_ADDED, UM_KEYWORD_CHANGED, UM_KEYWORD_DELETED, UM_KEYWORD_ADDED_ALL,
                      UM_KEYWORD_CHANGED_ALL, UM_KEYWORD_DELETED_ALL, UM_RELOAD_MEDIA, UM_RELOAD_KEYWORD_TREE,
                      UM_SELECT_PICTURE, UM_SELECT_PICTURE_ALL, UM_LIST_HEADER_RCLICK, UM_SHOW_NEW_PICTURES,
                      UM_QUERY_SAVE_PICTURE, UM_ROTATION_CHANGED},
         .opensFor = {UM_OPEN_PICTURE_WINDOW},
         .create = [&appData]() -> QWidget* { return new CFormBild(appData); },
         .opened =
             [&registry, &appData](QWidget* view) {
                 auto* form = qobject_cast<CFormBild*>(view);
                 // The order of the tests keeps the database untouched when the registry wants no
                 // filling, as when a search result is about to be handed to the window.
                 if (form && registry.FillOnOpen() && HasPictureTable(appData.GetDatabasePath())) {
                     form->UpdateList(0);
                     // The window opens on a picture, not on an empty form.
                     if (!form->HasCurrentPicture()) form->ShowFirstHit();
                 }
             }});
    // The folders are no rows that a restore or initialising replaces: the folder window stays open then.
    registry.AddWindow({.kind = WindowKind::Folder,
                        .title = QStringLiteral("Bildordner"),
                        .section = LoadString(564),
                        .defaultSize = QSize(470, 465),
                        .closedMessage = UM_FOLDER_WINDOW_CLOSED,
                        .helpTopic = 49,
                        .startLog = QStringLiteral("Open folder window"),
                        .closesAfter = DatabaseChange::Archive,
                        .receives = {UM_PICTURE_DELETED, UM_ADD_PICTURES_TO_FOLDER, UM_FOLDER_STEP,
                                     UM_QUERY_FOLDER_SELECTED, UM_SELECT_PICTURE_ALL},
                        .create = [&appData]() -> QWidget* {
                            // The path is taken when the window is made, not at registration, so a
                            // folder window opened after a change of database gets the new path.
                            return new CFormFolder(appData.GetDatabasePath(), appData.GetSettingsStore());
                        }});

    using Run = void (*)(ICommandRegistry&, CAppData&);
    // Commands that share one signature and need neither tool bar text nor an enabled test; such a
    // command is added by one more pair of id and function.
    static constexpr std::pair<int, Run> kCommands[] = {
        {32902, RunDateCopy},          {32802, RunInitialiseDatabase}, {32800, RunCompactDatabase},
        {32956, RunBackupRestore},     {32790, RunLegacyBackup},       {32791, RunLegacyRestore},
        {32806, RunLegacyBackupSetup},
    };
    // The function pointer is copied into each closure, while registry and appData are captured by
    // reference.
    for (const auto& command : kCommands)
        registry.AddCommand({.id = command.first,
                             .run = [&registry, &appData, run = command.second] { run(registry, appData); }});
    registry.AddCommand({.id = Cmd::Navigator,
                         .run = [&registry, &appData] { RunNavigator(registry, appData); },
                         .toolBarText = QStringLiteral("Navigator")});
    // The folder window runs its own bulk change when it is the active window; otherwise the command works
    // on the picture window's list.
    registry.AddCommand({.id = Cmd::BulkChange,
                         .run =
                             [&registry, &appData] {
                                 // Tested again although the command is disabled without a picture
                                 // window: the enabled test is a separate, earlier call and holds
                                 // no window open.
                                 if (CFormBild* form = PictureWindow(registry))
                                     RunPictureBulkChange(*form, appData.GetDatabasePath());
                             },
                         .enabled = [&registry] { return PictureWindow(registry) != nullptr; }});
    // The search commands register themselves through the same registry, after the ones above.
    RegisterPictureSearchCommands(registry, appData);
}

}  // namespace zv
