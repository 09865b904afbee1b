/*
 * Ties menu commands and picture windows to modal export dialogs. The two registered commands
 * build their dialog when they run, so each run starts with a fresh one. The other functions are
 * called directly with a picture list, take the application data from CAppData::Current(), fill in
 * the dialog and then block in DoModal until it closes.
 */
#include "ExportCommands.h"

#include "CAppData.h"
#include "CDiaExportLanViewer.h"
#include "CDiaExportLumisto.h"
#include "CDiaFolderCdrom.h"
#include "CDiaImageCopy.h"
#include "CDiaWeb.h"
#include "CommandIds.h"
#include "ICommandRegistry.h"

namespace zv {

// The lambdas hold registry and appData by reference, so both must outlive the registered
// commands. MainWindow() is asked at each run, not at registration.
void RegisterExportCommands(ICommandRegistry& registry, CAppData& appData) {
    // No menu item offers the detail-link list.
    registry.AddCommand({.id = Cmd::ExportDetailLinks, .run = [&registry, &appData] {
                             CDiaExportLumisto dialog(appData.GetDatabasePath(), appData.GetSettingsStore(),
                                                      registry.MainWindow());
                             dialog.DoModal();
                         }});
    // The main frame's web transfer has no picture list: its run says so instead of sending nothing.
    registry.AddCommand({.id = Cmd::WebTransferWizard, .run = [&registry, &appData] {
                             CDiaWeb wizard(appData, registry.MainWindow());
                             wizard.DoModal();
                         }});
}

void ExportCdRomViewer(QWidget* parent, std::vector<qint32> pictures, int contentFolder) {
    CAppData& appData = CAppData::Current();
    CDiaFolderCdrom dialog(appData, parent);
    // The list is moved in and the folders are set before DoModal, which returns only after the
    // dialog has ended.
    dialog.SetPictureList(std::move(pictures));
    dialog.SetContentFolder(contentFolder);
    dialog.SetProgramFolder(appData.GetProgramFolder());
    dialog.DoModal();
}

void ExportLanViewer(QWidget* parent, std::vector<qint32> pictures) {
    CAppData& appData = CAppData::Current();
    CDiaExportLanViewer dialog(appData, parent);
    dialog.SetPictureList(std::move(pictures));
    dialog.SetContentFolder(0);
    dialog.SetProgramFolder(appData.GetProgramFolder());
    // Passes the address of the application's own option object, not of a copy made here.
    dialog.SetOptionThumb(&appData.GetOptionThumb());
    dialog.DoModal();
}

void CopyImageFiles(QWidget* parent, std::vector<qint32> pictures) {
    CAppData& appData = CAppData::Current();
    CDiaImageCopy dialog(appData.GetDatabasePath(), appData.GetSettingsStore(), parent);
    dialog.SetPictureList(std::move(pictures));
    dialog.DoModal();
}

}  // namespace zv
