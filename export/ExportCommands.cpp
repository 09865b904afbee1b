#include "ExportCommands.h"

#include "CAppData.h"
#include "CDiaFolderCdrom.h"

namespace zv {

void ExportCdRomViewer(QWidget* parent, std::vector<qint32> pictures, int contentFolder) {
    CAppData& appData = CAppData::Current();
    CDiaFolderCdrom dialog(appData, parent);
    dialog.SetPictureList(std::move(pictures));
    dialog.SetContentFolder(contentFolder);
    dialog.SetProgramFolder(appData.GetProgramFolder());
    dialog.DoModal();
}

}  // namespace zv
