/*
 * Moves a window so that its centre meets that of the area chosen for it. Hidden windows are
 * passed over in that choice.
 */
#include "WindowCentering.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

#include "CMainFrameHub.h"

namespace zv {

void CenterWindow(QWidget* window) {
    if (!window) return;
    QRect area;
    const CMainFrameHub* hub = CMainFrameHub::Current();
    QWidget* over = window->parentWidget() ? window->parentWidget()->window() : nullptr;
    if (!over || !over->isVisible()) over = hub ? hub->MainWindow() : nullptr;
    if (over && over->isVisible()) {
        area = over->frameGeometry();
    } else if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        area = screen->availableGeometry();
    }
    // Without a visible window or a screen there is no area, and the window stays where it is.
    if (area.isEmpty()) return;
    QRect frame = window->frameGeometry();
    frame.moveCenter(area.center());
    window->move(frame.topLeft());
}

}  // namespace zv
