#include "OptionPageFixture.h"

#include <QAbstractButton>

namespace zv::test {

void OptionPageTest::Click(CDialogBase& dialog, int id) {
    auto* button = dialog.Item<QAbstractButton>(id);
    ASSERT_NE(button, nullptr) << id;
    button->click();
}

int OptionPageTest::FocusId(const CDialogBase& dialog) {
    const QWidget* focus = dialog.focusWidget();
    bool ok = false;
    const int id = focus ? focus->objectName().toInt(&ok) : -1;
    return ok ? id : -1;
}

}  // namespace zv::test
