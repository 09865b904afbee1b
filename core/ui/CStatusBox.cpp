/*
 * Turns a result code into one closing message: 0 gives a notice, any other value a warning box
 * with the number in its text.
 */
#include "CStatusBox.h"

#include "CServices.h"
#include "CStringTable.h"
#include "StringIds.h"
#include "WinTypes.h"

namespace zv {

void CStatusBox::Show(QWidget* parent, short resultCode) {
    if (resultCode == 0) {
        // Without a parent a success ends silently.
        if (parent)
            ZvMessageBox(parent, LoadString(Str::MsgOperationDone), LoadString(Str::CaptionInformation),
                         MB_OK | MB_ICONINFORMATION);
        return;
    }
    ZvMessageBox(parent, LoadString(Str::MsgOperationFailed).arg(resultCode), LoadString(Str::CaptionError),
                 MB_OK | MB_ICONWARNING);
}

}  // namespace zv
