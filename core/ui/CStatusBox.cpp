#include "CStatusBox.h"

#include "CServices.h"
#include "CStringTable.h"
#include "WinTypes.h"

namespace zv {

void CStatusBox::Show(QWidget* parent, short resultCode) {
    if (resultCode == 0) {
        if (parent) ZvMessageBox(parent, LoadString(787), LoadString(143), MB_OK | MB_ICONINFORMATION);
        return;
    }
    ZvMessageBox(parent, LoadString(9610).arg(resultCode), LoadString(250), MB_OK | MB_ICONWARNING);
}

}  // namespace zv
