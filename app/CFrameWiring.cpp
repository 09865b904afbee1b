#include "CFrameWiring.h"

#include "BackupCommands.h"
#include "CAppData.h"
#include "CFormBild.h"
#include "CMainFrame.h"
#include "CommandIds.h"
#include "OptionPageCommands.h"
#include "PictureBulkChange.h"
#include "WinTypes.h"

namespace zv {

namespace {

CFormBild* PictureWindow(CMainFrame& frame) {
    return qobject_cast<CFormBild*>(frame.Windows().View(WindowKind::Picture));
}

void WireOptionPages(CMainFrame& frame, CAppData& appData) {
    for (int command : {Cmd::OptionMisc, Cmd::OptionFeld, Cmd::OptionBildNr, Cmd::OptionDigital,
                        Cmd::OptionExif, Cmd::OptionPath})
        frame.SetCommandHandler(command,
                                [&frame, &appData, command] { RunOptionPage(command, appData, &frame); });
    // Without thumbnails the light table has nothing to show.
    frame.SetCommandHandler(Cmd::OptionThumb, [&frame, &appData] {
        if (RunOptionPage(Cmd::OptionThumb, appData, &frame) == IDOK && appData.GetOptionThumb().GetOn() == 0)
            frame.Router().CloseWindow(WindowKind::LightTable, true);
    });
    // Windows showing the old database's pictures go away once another database is in use.
    frame.SetCommandHandler(Cmd::OptionDatabase, [&frame, &appData] {
        if (RunOptionPage(Cmd::OptionDatabase, appData, &frame) == IDOK)
            frame.CloseWindowsAfter(Cmd::OptionDatabase);
    });
}

void WireBackup(CMainFrame& frame, CAppData& appData) {
    frame.SetCommandHandler(Cmd::BackupRestore, [&frame, &appData] { RunBackupRestore(frame, appData); });
    frame.SetCommandHandler(Cmd::VolumeBackup, [&frame, &appData] { RunLegacyBackup(frame, appData); });
    frame.SetCommandHandler(Cmd::VolumeRestore, [&frame, &appData] { RunLegacyRestore(frame, appData); });
    frame.SetCommandHandler(Cmd::VolumeBackupSetup,
                            [&frame, &appData] { RunLegacyBackupSetup(frame, appData); });
}

}  // namespace

void WireFrame(CMainFrame& frame, CAppData& appData) {
    WireOptionPages(frame, appData);
    WireBackup(frame, appData);
    // The folder window runs its own bulk change when it is the active window; otherwise the command works
    // on the picture window's list.
    frame.SetCommandHandler(
        Cmd::BulkChange,
        [&frame, &appData] {
            if (CFormBild* form = PictureWindow(frame))
                RunPictureBulkChange(*form, appData.GetDatabasePath());
        },
        [&frame] { return PictureWindow(frame) != nullptr; });
}

bool RunDatabasePageAtStart(CAppData& appData, QWidget* parent) {
    return RunOptionPage(Cmd::OptionDatabase, appData, parent) == IDOK;
}

}  // namespace zv
