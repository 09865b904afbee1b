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

void OptionPageTest::ClickAndDriveNested(CDialogBase& dialog, int buttonId,
                                         const std::function<void(CDialogBase&)>& script) {
    QTimer::singleShot(0, [script] {
        auto* nested = qobject_cast<CDialogBase*>(QApplication::activeModalWidget());
        ASSERT_NE(nested, nullptr);
        script(*nested);
        if (nested->isVisible()) {
            ADD_FAILURE() << "nested dialog still open";
            nested->done(-1);
        }
    });
    Click(dialog, buttonId);
}

}  // namespace zv::test
