/*
 * Drives one progress bar whose range and position live in the widget itself, looked up by control
 * id on each call. Both setters clamp the position to the range, and stepping goes through SetPos,
 * so it gets the same limit.
 */
#include "CDiaStatus1.h"
#include "DlgCDiaStatus1.h"

#include <QCoreApplication>
#include <QProgressBar>

namespace zv {
namespace {}  // namespace

CDiaStatus1::CDiaStatus1(QWidget* parent)
    : CDiaStatus1(QString::fromLatin1(DlgCDiaStatus1::kTemplate), 0, parent) {}

CDiaStatus1::CDiaStatus1(const QString& templateName, int cancelButtonId, QWidget* parent)
    : CProgressWindow(templateName, cancelButtonId, parent) {}

bool CDiaStatus1::OnInitDialog() {
    auto* bar = Item<QProgressBar>(DlgCDiaStatus1::Bar);
    bar->setRange(0, 100);
    bar->setValue(0);
    ClearCancelled();
    return true;
}

void CDiaStatus1::SetRange(int n) {
    auto* bar = Item<QProgressBar>(DlgCDiaStatus1::Bar);
    const int pos = bar->value();
    bar->setRange(0, n);
    // setRange resets a position outside the new range, so the old one is read beforehand and
    // clamped: 80 becomes 50 when n is 50.
    bar->setValue(qBound(0, pos, n));
}

void CDiaStatus1::SetPos(int pos) {
    auto* bar = Item<QProgressBar>(DlgCDiaStatus1::Bar);
    bar->setValue(qBound(bar->minimum(), pos, bar->maximum()));
}

void CDiaStatus1::Step() {
    SetPos(Item<QProgressBar>(DlgCDiaStatus1::Bar)->value() + 1);
}

void CDiaStatus1::StepAndPaint() {
    Step();
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

}  // namespace zv
