/*
 * Adds the picture import and the file rename to the command registry. Either command builds its
 * dialog anew when it runs, hands it pointers to option objects held by the CAppData and waits
 * until the dialog closes. The import may put the thumbnail wizard in front, and afterwards has
 * the keyword tree reloaded if the dialog changed it. Registry and application data are captured
 * by reference, so both must outlive the registered commands.
 */
#include "ImportCommands.h"

#include <QGuiApplication>
#include <QScreen>

#include "CAppData.h"
#include "CDiaImageImport.h"
#include "CDiaRenameFile.h"
#include "CDiaThumbWizard.h"
#include "CMainFrameHub.h"
#include "CommandIds.h"
#include "ICommandRegistry.h"
#include "UserMessages.h"

namespace zv {

namespace {

int AvailableScreenHeight() {
    const QScreen* screen = QGuiApplication::primaryScreen();
    // Without a primary screen the height is 0, and the dialog template is then chosen for that
    // height.
    return screen ? screen->availableGeometry().height() : 0;
}

// Without thumbnails the wizard offers them first (unless the user asked not to see it again); the import
// runs either way.
void ImportDigitalPictures(ICommandRegistry& registry, CAppData& appData) {
    // One object for both dialogs: whatever the wizard changes in it is in place before the import
    // dialog opens.
    COptionThumb& thumb = appData.GetOptionThumb();
    if (thumb.GetOn() == 0 && thumb.GetWizard() != 0) {
        CDiaThumbWizard wizard(appData.GetSettingsStore(), registry.MainWindow());
        wizard.SetThumbOptions(&thumb);
        wizard.DoModal();
    }
    CDiaImageImport dialog(CDiaImageImport::TemplateFor(AvailableScreenHeight()), appData.GetDatabasePath(),
                           appData.GetSettingsStore(), registry.MainWindow());
    dialog.SetOptionBildNr(&appData.GetOptionBildNr());
    dialog.SetOptionDigital(&appData.GetOptionDigital());
    dialog.SetOptionExif(&appData.GetOptionExif());
    dialog.SetOptionThumb(&thumb);
    dialog.SetDataDefault(&appData.GetDataDefault());
    dialog.DoModal();
    // The picture window shows the tree with its own checks.
    if (dialog.IsKeywordTreeChanged()) {
        // Without a current main frame hub the reload is skipped.
        if (CMainFrameHub* hub = CMainFrameHub::Current())
            hub->SendUserMessage({UM_RELOAD_KEYWORD_TREE, 0, 0});
    }
}

}  // namespace

void RegisterImportCommands(ICommandRegistry& registry, CAppData& appData) {
    registry.AddCommand({.id = Cmd::ImportDigitalPictures,
                         .run = [&registry, &appData] { ImportDigitalPictures(registry, appData); }});
    registry.AddCommand({.id = Cmd::RenameFiles, .run = [&registry, &appData] {
                             CDiaRenameFile dialog(appData.GetSettingsStore(), registry.MainWindow());
                             dialog.SetOptionBildNr(&appData.GetOptionBildNr());
                             dialog.SetOptionRenameFile(&appData.GetOptionRenameFile());
                             dialog.DoModal();
                         }});
}

}  // namespace zv
