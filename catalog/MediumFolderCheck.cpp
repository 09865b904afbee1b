#include "MediumFolderCheck.h"

#include "CServices.h"
#include "CStringTable.h"
#include "FolderHelpers.h"
#include "WinTypes.h"

namespace zv {

namespace {

constexpr int kMsgNoDrive = 499;
constexpr int kMsgInvalid = 500;
constexpr int kAskCreate = 501;
constexpr int kMsgCannotCreate = 9611;
constexpr int kCaptionQuestion = 140;

}  // namespace

bool CheckMediumFolder(QWidget* parent, const QString& path, const QString& caption) {
    QString folder = path;
    switch (CheckFolderPath(folder)) {
        case kFolderExists:
            return true;
        case kFolderNoDrive:
            ZvMessageBox(parent, LoadString(kMsgNoDrive), caption, MB_OK | MB_ICONWARNING);
            return false;
        case kFolderInvalid:
            ZvMessageBox(parent, LoadString(kMsgInvalid), caption, MB_OK | MB_ICONWARNING);
            return false;
        default:
            break;
    }
    if (ZvMessageBox(parent, LoadString(kAskCreate), LoadString(kCaptionQuestion),
                     MB_YESNO | MB_ICONQUESTION) != IDYES)
        return false;
    if (CreateFolderPath(folder)) return true;
    ZvMessageBox(parent, LoadString(kMsgCannotCreate), caption, MB_OK | MB_ICONWARNING);
    return false;
}

}  // namespace zv
