/*
 * Tells whether a window still changes after an action, by comparing its pixels before and after
 * the pending events have run.
 */
#include "BenchScreen.h"

#include <QCoreApplication>
#include <QEvent>
#include <QGuiApplication>
#include <QPixmap>
#include <QScreen>
#include <QWidget>

namespace zv::bench {

QImage Shown(const QWidget& window) {
    return QGuiApplication::primaryScreen()->grabWindow(window.winId()).toImage();
}

void Settle() {
    class WidgetEvents : public QObject {
      public:
        bool any = false;
        bool eventFilter(QObject* receiver, QEvent*) override {
            any = any || receiver->isWidgetType();
            // False passes the event on: the filter only watches.
            return false;
        }
    } events;
    QCoreApplication::instance()->installEventFilter(&events);
    // The limit of ten keeps widgets that go on causing events from holding the bench forever.
    for (int pass = 0; pass < 10; ++pass) {
        events.any = false;
        QCoreApplication::processEvents();
        if (!events.any) break;
    }
    QCoreApplication::instance()->removeEventFilter(&events);
}

bool GoesOnChanging(const QWidget& window) {
    const QImage shown = Shown(window);
    Settle();
    return Shown(window) != shown;
}

}  // namespace zv::bench
