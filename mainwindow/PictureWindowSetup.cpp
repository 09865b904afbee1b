#include "PictureWindowSetup.h"

#include "CAppData.h"
#include "CFormBild.h"
#include "CMainFrame.h"

namespace zv {

void InstallPictureWindow(CMainFrame& frame, CAppData& appData) {
    frame.SetViewFactory(WindowKind::Picture, [&frame, &appData]() -> QWidget* {
        auto* form = new CFormBild(appData);
        if (frame.FillOnOpen()) form->UpdateList(0);
        return form;
    });
}

}  // namespace zv
