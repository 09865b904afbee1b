/*
 * Moves a window so that its frame is centred on the visible main window, or on the primary
 * screen's available area when the main window is absent or hidden; with neither, it stays put.
 */
#include "WindowCentering.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

#include "CMainFrameHub.h"

namespace zv {

void CenterOnMainWindow(QWidget* window) {
    if (!window) return;
    QRect area;
    const CMainFrameHub* hub = CMainFrameHub::Current();
    QWidget* main = hub ? hub->MainWindow() : nullptr;
    if (main && main->isVisible()) {
        area = main->frameGeometry();
    } else if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        area = screen->availableGeometry();
    }
    if (area.isEmpty()) return;
    QRect frame = window->frameGeometry();
    frame.moveCenter(area.center());
    window->move(frame.topLeft());
}

}  // namespace zv
