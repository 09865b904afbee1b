/*
 * Turns the result of a folder check into a yes or no for the caller, asking the user before a
 * missing folder is created.
 */
#include "MediumFolderCheck.h"

#include "CServices.h"
#include "CStringTable.h"
#include "FolderHelpers.h"
#include "StringIds.h"
#include "WinTypes.h"

namespace zv {

bool CheckMediumFolder(QWidget* parent, const QString& path, const QString& caption) {
    // Check and creation share this copy, so any change the check makes to it carries over.
    QString folder = path;
    switch (CheckFolderPath(folder)) {
        case kFolderExists:
            return true;
        case kFolderNoDrive:
            ZvMessageBox(parent, LoadString(Str::MsgNoDrive), caption, MB_OK | MB_ICONWARNING);
            return false;
        case kFolderInvalid:
            ZvMessageBox(parent, LoadString(Str::MsgInvalidFolder), caption, MB_OK | MB_ICONWARNING);
            return false;
        default:
            break;
    }
    // Any answer but Yes counts as a refusal, without a further message.
    if (ZvMessageBox(parent, LoadString(Str::MsgCreatePictureFolder), LoadString(Str::CaptionQuestion),
                     MB_YESNO | MB_ICONQUESTION) != IDYES)
        return false;
    if (CreateFolderPath(folder)) return true;
    ZvMessageBox(parent, LoadString(Str::MsgCannotCreate), caption, MB_OK | MB_ICONWARNING);
    return false;
}

}  // namespace zv
