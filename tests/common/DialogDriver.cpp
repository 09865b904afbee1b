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

namespace {

void WhenModalNamedTries(const QString& name, const std::function<void(CDialogBase&)>& script, int tries) {
    QTimer::singleShot(0, qApp, [name, script, tries] {
        auto* dialog = qobject_cast<CDialogBase*>(QApplication::activeModalWidget());
        if (!dialog || dialog->objectName() != name) {
            if (tries > 0)
                WhenModalNamedTries(name, script, tries - 1);
            else
                ADD_FAILURE() << "dialog " << name.toStdString() << " never opened";
            return;
        }
        script(*dialog);
        if (dialog->isVisible()) {
            ADD_FAILURE() << "dialog " << name.toStdString() << " still open after its script";
            dialog->done(-1);
        }
    });
}

}  // namespace

void WhenModalNamed(const QString& name, const std::function<void(CDialogBase&)>& script) {
    WhenModalNamedTries(name, script, 2000);
}

}  // namespace zv::test
