#include "CFrameWiring.h"

#include "CAppData.h"
#include "CFormBild.h"
#include "CMainFrame.h"
#include "PictureBulkChange.h"

namespace zv {

namespace {

constexpr int kCmdBulkChange = 32857;

CFormBild* PictureWindow(CMainFrame& frame) {
    return qobject_cast<CFormBild*>(frame.Windows().View(WindowKind::Picture));
}

}  // namespace

void WireFrame(CMainFrame& frame, CAppData& appData) {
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

}  // namespace zv
