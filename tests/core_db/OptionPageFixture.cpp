/*
 * Reads a dialog's focus as the number in the focused widget's object name.
 */
#include "OptionPageFixture.h"

namespace zv::test {

int OptionPageTest::FocusId(const CDialogBase& dialog) {
    const QWidget* focus = dialog.focusWidget();
    bool ok = false;
    const int id = focus ? focus->objectName().toInt(&ok) : -1;
    return ok ? id : -1;
}

}  // namespace zv::test
