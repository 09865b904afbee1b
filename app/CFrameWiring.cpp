#include "CFrameWiring.h"

#include "BackupCommands.h"
#include "CAppData.h"
#include "CConnectionRegistry.h"
#include "CFormBild.h"
#include "CMainFrame.h"
#include "OptionPageCommands.h"
#include "PictureBulkChange.h"
#include "WinTypes.h"

namespace zv {

namespace {

constexpr int kCmdBulkChange = 32857;

// Once another database is chosen, the old file, its WAL and its SHM are closed.
void ReleaseDatabase(const QString& previous, const CAppData& appData) {
    if (appData.GetDatabasePath() != previous) CConnectionRegistry::Close(previous);
}

CFormBild* PictureWindow(CMainFrame& frame) {
    return qobject_cast<CFormBild*>(frame.Windows().View(WindowKind::Picture));
}

void WireOptionPages(CMainFrame& frame, CAppData& appData) {
    for (int command : {kCmdOptionMisc, kCmdOptionFeld, kCmdOptionBildNr, kCmdOptionDigital, kCmdOptionExif,
                        kCmdOptionPath})
        frame.SetCommandHandler(command,
                                [&frame, &appData, command] { RunOptionPage(command, appData, &frame); });
    // Without thumbnails the light table has nothing to show.
    frame.SetCommandHandler(kCmdOptionThumb, [&frame, &appData] {
        if (RunOptionPage(kCmdOptionThumb, appData, &frame) == IDOK && appData.GetOptionThumb().GetOn() == 0)
            frame.Router().CloseWindow(WindowKind::LightTable, true);
    });
    // Windows showing the old database's pictures go away once another database is in use.
    frame.SetCommandHandler(kCmdOptionDatabase, [&frame, &appData] {
        const QString previous = appData.GetDatabasePath();
        if (RunOptionPage(kCmdOptionDatabase, appData, &frame) != IDOK) return;
        frame.CloseWindowsAfter(kCmdOptionDatabase);
        ReleaseDatabase(previous, appData);
    });
}

void WireBackup(CMainFrame& frame, CAppData& appData) {
    frame.SetCommandHandler(32956, [&frame, &appData] { RunBackupRestore(frame, appData); });
    frame.SetCommandHandler(32790, [&frame, &appData] { RunLegacyBackup(frame, appData); });
    frame.SetCommandHandler(32791, [&frame, &appData] { RunLegacyRestore(frame, appData); });
    frame.SetCommandHandler(32806, [&frame, &appData] { RunLegacyBackupSetup(frame, appData); });
}

}  // namespace

void WireFrame(CMainFrame& frame, CAppData& appData) {
    WireOptionPages(frame, appData);
    WireBackup(frame, appData);
    // The folder window runs its own bulk change when it is the active window; otherwise the command works
    // on the picture window's list.
    frame.SetCommandHandler(
        kCmdBulkChange,
        [&frame, &appData] {
            if (CFormBild* form = PictureWindow(frame))
                RunPictureBulkChange(*form, appData.GetDatabasePath());
        },
        [&frame] { return PictureWindow(frame) != nullptr; });
}

bool RunDatabasePageAtStart(CAppData& appData, QWidget* parent) {
    const QString previous = appData.GetDatabasePath();
    if (RunOptionPage(kCmdOptionDatabase, appData, parent) != IDOK) return false;
    ReleaseDatabase(previous, appData);
    return true;
}

}  // namespace zv
