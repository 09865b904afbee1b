#include "DialogDriver.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QTimer>

#include "CDialogBase.h"

namespace zv::test {

int RunModal(CDialogBase& dialog, const std::function<void(CDialogBase&)>& script) {
    QTimer::singleShot(0, &dialog, [&dialog, script] {
        script(dialog);
        if (dialog.isVisible()) {
            ADD_FAILURE() << "dialog " << dialog.objectName().toStdString() << " still open after its script";
            dialog.done(-1);
        }
    });
    return dialog.DoModal();
}

void WhenModal(const std::function<void(CDialogBase&)>& script) {
    QTimer::singleShot(0, qApp, [script] {
        auto* dialog = qobject_cast<CDialogBase*>(QApplication::activeModalWidget());
        if (!dialog) {
            ADD_FAILURE() << "no modal dialog is open";
            return;
        }
        script(*dialog);
        if (dialog->isVisible()) {
            ADD_FAILURE() << "dialog " << dialog->objectName().toStdString()
                          << " still open after its script";
            dialog->done(-1);
        }
    });
}

}  // namespace zv::test
