/*
 * Registers the light table and the digital-image window, with the commands that open the light
 * table and make thumbnails. Each window is described by a record whose callbacks build the view
 * from the database path and then hand it the thumbnail options and the current picture. The
 * callbacks read the registry and the application data when they run, not when they are
 * registered, so they follow the windows and options of that moment. Both objects are captured by
 * reference and must outlive the registrations.
 */
#include "ThumbsCommands.h"

#include "CAppData.h"
#include "CConnectionRegistry.h"
#include "CCurrentPicture.h"
#include "CDiaThumbCreate.h"
#include "CDiaThumbWizard.h"
#include "CFormImage.h"
#include "CServices.h"
#include "CSqliteDatabase.h"
#include "CStringTable.h"
#include "CViewThumbs.h"
#include "CommandIds.h"
#include "ICommandRegistry.h"
#include "StringIds.h"
#include "UserMessages.h"
#include "WinTypes.h"

namespace zv {

namespace {

// The light table and the image window show the picture window's list: its exports and its print run from
// them as from the picture window.
const std::vector<int> kPictureListExports = {
    Cmd::ExportCdRomViewer, Cmd::ExportLanViewer, Cmd::ExportPictureDataText,
    Cmd::WebTransfer,       Cmd::WebGallery,      Cmd::CopyImageFiles,
    Cmd::FilePrint};

// Asks for a single row instead of a count, so a large table costs no more than a small one. Step
// tells whether a row came back.
bool HasPictures(const QString& databasePath) {
    CSqliteStatement any =
        CConnectionRegistry::ForPath(databasePath)->Prepare(QStringLiteral("SELECT 1 FROM Tbl_Bild LIMIT 1"));
    return any.Step();
}

// Searches the whole widget tree below the view. The result is null for a window that is not open
// as well as for a view without a list.
CThumbList* ListOf(QWidget* view) {
    return view ? view->findChild<CThumbList*>() : nullptr;
}

// The light table after it opened: the lists of the open windows, the picture list first.
void LightTableOpened(ICommandRegistry& registry, CAppData& appData, CViewThumbs& table) {
    table.SetThumbOptions(&appData.GetOptionThumb());
    QWidget* picture = registry.WindowView(WindowKind::Picture);
    QWidget* folder = registry.WindowView(WindowKind::Folder);
    // Handed over even when the picture list is shown first, so the table knows both lists.
    // Without a folder window this passes null.
    table.SetFolderList(ListOf(folder));
    if (picture) {
        table.SetPictureList(ListOf(picture));
        // The picture list wins when both windows are open. The folder list is the source only
        // without a picture window, and then no picture is selected.
        table.SetSource(CViewThumbs::kPictureList);
        table.Refresh();
        // CurrentPicture fills these two, and they are used only when it returns true. The
        // dynamic_cast finds the interface beside the QWidget base, and gives null for a view that
        // does not offer it.
        int nr = -1;
        CRotationFlip orientation;
        if (auto* current = dynamic_cast<CCurrentPicture*>(picture);
            current && current->CurrentPicture(&nr, &orientation))
            table.SelectPicture(nr, orientation.rotation, orientation.flip);
    } else if (folder) {
        table.SetSource(CViewThumbs::kFolderList);
        table.Refresh();
    }
}

// "&Leuchtpult...": with thumbnails off the wizard comes first, then the offer to make missing ones.
void OpenLightTable(ICommandRegistry& registry, CAppData& appData) {
    // A reference, not a copy: the wizard works on this same object, so the second GetOn test sees
    // what the user chose there.
    COptionThumb& options = appData.GetOptionThumb();
    if (options.GetOn() == 0) {
        CDiaThumbWizard wizard(appData.GetSettingsStore(), registry.MainWindow());
        wizard.SetThumbOptions(&options);
        wizard.SetHideDontShowAgain(true);
        // Left off by the wizard: neither thumbnails to make nor a light table to show.
        if (wizard.DoModal() != IDOK || options.GetOn() == 0) return;
        // An empty database skips the question, as there is nothing to make thumbnails from.
        // Answering no, or leaving the creation dialog early, still opens the light table.
        if (HasPictures(appData.GetDatabasePath()) &&
            ZvMessageBox(registry.MainWindow(), LoadString(Str::AskCreateMissingThumbnails),
                         LoadString(Str::CaptionQuestion), MB_YESNO | MB_ICONQUESTION) == IDYES) {
            CDiaThumbCreate create(appData.GetDatabasePath(), registry.MainWindow());
            create.SetThumbOptions(&options);
            create.DoModal();
        }
    }
    // Reached directly when thumbnails were already on. On the other path the wizard must come
    // first, because the window's own available condition tests the same GetOn value.
    registry.OpenWindow(WindowKind::LightTable);
}

}  // namespace

void RegisterThumbsCommands(ICommandRegistry& registry, CAppData& appData) {
    // The folder window's closed message lets the light table drop the folder list it may show.
    registry.AddWindow(
        {.kind = WindowKind::LightTable,
         .title = QStringLiteral("Leuchtpult"),
         .section = LoadString(762),
         .defaultSize = QSize(300, 305),
         .closedMessage = UM_LIGHT_TABLE_CLOSED,
         .helpTopic = 88,
         .startLog = QStringLiteral("Open thumbs window"),
         .needs = WindowKind::Picture,
         .passesOn = kPictureListExports,
         .closesAfter = DatabaseChange::Archive,
         .receives = {UM_SHOW_PICTURE_IMAGE, UM_ROTATION_CHANGED, UM_THUMBS_DISCARD_CHANGES,
                      UM_THUMBS_STOP_LOADING, UM_THUMBS_LINK_LIST, UM_PICTURE_WINDOW_CLOSED,
                      UM_FOLDER_WINDOW_CLOSED, UM_THUMBNAILS_MADE},
         .opensFor = {UM_OPEN_LIGHT_TABLE},
         .create = [&appData]() -> QWidget* { return new CViewThumbs(appData.GetDatabasePath()); },
         .opened =
             [&registry, &appData](QWidget* view) {
                 // The callback receives a plain QWidget, so the cast guards the typed setup. A
                 // view of another class is left as it is.
                 if (auto* table = qobject_cast<CViewThumbs*>(view))
                     LightTableOpened(registry, appData, *table);
             },
         // Without thumbnails the light table has nothing to show.
         .available = [&appData] { return appData.GetOptionThumb().GetOn() != 0; }});
    registry.AddWindow(
        {.kind = WindowKind::Image,
         .title = QStringLiteral("Digitales Bild"),
         .section = LoadString(507),
         .defaultSize = QSize(610, 460),
         .closedMessage = UM_IMAGE_WINDOW_CLOSED,
         .helpTopic = 40,
         .startLog = QStringLiteral("Open digital image window"),
         .needs = WindowKind::Picture,
         .passesOn = kPictureListExports,
         .closesAfter = DatabaseChange::Rows,
         .receives = {UM_SHOW_PICTURE_IMAGE, UM_IMAGE_ROTATE, UM_IMAGE_FLIP, UM_SHOW_IMAGE_FILE,
                      UM_RELEASE_IMAGE_FILE, UM_SHOW_THUMB_IMAGE},
         .create = [&appData]() -> QWidget* { return new CFormImage(appData.GetDatabasePath()); },
         .opened =
             [&registry, &appData](QWidget* view) {
                 auto* form = qobject_cast<CFormImage*>(view);
                 // Nothing below works without the form, so another kind of view ends the setup
                 // here.
                 if (!form) return;
                 form->SetThumbOptions(&appData.GetOptionThumb());
                 int nr = -1;
                 CRotationFlip orientation;
                 auto* current = dynamic_cast<CCurrentPicture*>(registry.WindowView(WindowKind::Picture));
                 // Without a picture window, or with one that has no current picture, the form
                 // opens with its options set but no picture shown.
                 if (current && current->CurrentPicture(&nr, &orientation))
                     form->ShowPicture(nr, orientation.rotation, orientation.flip, kNavTargetPictureWindow);
             }});
    // Evaluated anew at each call, so the light table command follows the picture window as it
    // opens and closes. The thumbnail command gets no such condition.
    const auto pictureOpen = [&registry] { return registry.WindowView(WindowKind::Picture) != nullptr; };
    registry.AddCommand({.id = Cmd::FileLightTable,
                         .run = [&registry, &appData] { OpenLightTable(registry, appData); },
                         .enabled = pictureOpen});
    registry.AddCommand({.id = Cmd::Thumbnails, .run = [&registry, &appData] {
                             // Unlike the light table command, this one offers no wizard when
                             // thumbnails are off: it explains and stops before the creation
                             // dialog is built.
                             if (appData.GetOptionThumb().GetOn() == 0) {
                                 ZvMessageBox(registry.MainWindow(), LoadString(Str::MsgThumbnailsOff),
                                              LoadString(Str::CaptionInformation),
                                              MB_OK | MB_ICONINFORMATION);
                                 return;
                             }
                             CDiaThumbCreate create(appData.GetDatabasePath(), registry.MainWindow());
                             create.SetThumbOptions(&appData.GetOptionThumb());
                             create.DoModal();
                         }});
}

}  // namespace zv
