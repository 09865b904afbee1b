#include "CBorderFrame.h"

#include <QPaintEvent>

namespace zv {

void CBorderFrame::paintEvent(QPaintEvent* event) {
    // The styles draw a frame's border between its rectangle and its contents.
    if (contentsRect().contains(event->region().boundingRect())) return;
    QFrame::paintEvent(event);
}

}  // namespace zv
