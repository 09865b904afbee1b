#include "PictureWindowSetup.h"

#include "CAppData.h"
#include "CConnectionRegistry.h"
#include "CDbException.h"
#include "CFormBild.h"
#include "CMainFrame.h"
#include "FolderHelpers.h"

namespace zv {

namespace {

// Whether the file is an archive the list can be filled from. Before start-up has checked the database
// (the first run's window layout) the window opens empty instead.
bool HasPictureTable(const QString& path) {
    if (!FileExists(path)) return false;
    try {
        return CConnectionRegistry::ForPath(path)->TableExists(QStringLiteral("Tbl_Bild"));
    } catch (const CDbException&) {
        return false;
    }
}

}  // namespace

void InstallPictureWindow(CMainFrame& frame, CAppData& appData) {
    frame.SetViewFactory(WindowKind::Picture, [&frame, &appData]() -> QWidget* {
        auto* form = new CFormBild(appData);
        if (frame.FillOnOpen() && HasPictureTable(appData.GetDatabasePath())) form->UpdateList(0);
        return form;
    });
}

}  // namespace zv
