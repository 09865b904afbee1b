/*
 * Runs test scripts inside modal dialogs. A script is posted as a timer event before the dialog
 * blocks its caller, so the dialog's own event loop runs it. RunModal knows its dialog; the When
 * functions look up the active modal widget and post themselves again until it fits or their
 * deadline or try count runs out. A dialog still visible after its script is closed, because the
 * blocked caller would otherwise never get control back.
 */
#include "DialogDriver.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QDeadlineTimer>
#include <QDialog>
#include <QTimer>

#include "CDialogBase.h"

namespace zv::test {

void Click(CDialogBase& dialog, int id) {
    auto* button = dialog.Item<QAbstractButton>(id);
    ASSERT_NE(button, nullptr) << id;
    button->click();
}

int RunModal(CDialogBase& dialog, const std::function<void(CDialogBase&)>& script) {
    // The timer has to be set before DoModal, which returns only once the dialog has ended. With
    // the dialog as context, the script is dropped if the dialog is destroyed first.
    QTimer::singleShot(0, &dialog, [&dialog, script] {
        script(dialog);
        if (dialog.isVisible()) {
            ADD_FAILURE() << "dialog " << dialog.objectName().toStdString() << " still open after its script";
            dialog.done(-1);
        }
    });
    return dialog.DoModal();
}

namespace {

// How long a script waits for its dialog: the step may run the event loop before the dialog opens (a
// picture shown, a pump), more often the busier the machine is.
constexpr int kModalWaitMs = 10000;
constexpr int kModalPollMs = 5;

// Looks once after delayMs, then every kModalPollMs. The deadline is handed on unchanged, so the
// polls share one limit instead of starting a new one each time.
void WhenModalUntil(const std::function<void(CDialogBase&)>& script, const QDeadlineTimer& deadline,
                    int delayMs) {
    QTimer::singleShot(delayMs, qApp, [script, deadline] {
        // The cast gives null without a modal widget and also for one that is no CDialogBase; both
        // cases keep waiting.
        auto* dialog = qobject_cast<CDialogBase*>(QApplication::activeModalWidget());
        if (!dialog) {
            if (deadline.hasExpired())
                ADD_FAILURE() << "no modal dialog is open";
            else
                WhenModalUntil(script, deadline, kModalPollMs);
            return;
        }
        script(*dialog);
        // The dialog is asked again here, so the script may close it but must not destroy it.
        if (dialog->isVisible()) {
            ADD_FAILURE() << "dialog " << dialog->objectName().toStdString()
                          << " still open after its script";
            dialog->done(-1);
        }
    });
}

}  // namespace

void WhenModal(const std::function<void(CDialogBase&)>& script) {
    WhenModalUntil(script, QDeadlineTimer(kModalWaitMs), 0);
}

namespace {

// The limit counts turns of the event loop, not time: with tries 0 it looks once and then fails,
// with 2000 it looks up to 2001 times.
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

// At 10 ms a look, 1000 tries wait about ten seconds. The bare className pointer is kept until
// then, so it must outlive the wait, as a string literal does.
void WhenQtDialogTries(const char* className, const std::function<void(QDialog&)>& script, int tries) {
    QTimer::singleShot(10, qApp, [className, script, tries] {
        auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        if (!dialog || !dialog->inherits(className)) {
            if (tries > 0)
                WhenQtDialogTries(className, script, tries - 1);
            else
                ADD_FAILURE() << "no " << className << " opened";
            return;
        }
        script(*dialog);
        if (dialog->isVisible()) {
            ADD_FAILURE() << className << " still open after its script";
            dialog->reject();
        }
    });
}

}  // namespace

void WhenQtDialog(const char* className, const std::function<void(QDialog&)>& script) {
    WhenQtDialogTries(className, script, 1000);
}

void WhenModalNamed(const QString& name, const std::function<void(CDialogBase&)>& script) {
    WhenModalNamedTries(name, script, 2000);
}

}  // namespace zv::test
