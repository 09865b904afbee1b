#pragma once
#include <QImage>

class QWidget;

namespace zv::bench {

// What the window shows on screen, from its backing store.
QImage Shown(const QWidget& window);
// Runs what the event loop holds for the windows (item views lay out and repaint from there) until a pass
// delivers nothing to a widget.
void Settle();
// Whether the window's pixels change when the event loop runs what it holds: after a measured action this
// means the action's visible result landed after the measured time.
bool GoesOnChanging(const QWidget& window);

}  // namespace zv::bench
