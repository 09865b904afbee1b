#include "WindowMessages.h"

#include <QCoreApplication>

#include "COpCheckMessageQueue.h"

namespace zv {

void HandleWindowMessages(EMessageHandling how) {
    if (!QCoreApplication::instance()) {
        return;
    }
    switch (how) {
        case EMessageHandling::OneMessage:
            // Qt hands out no single message; one pass over what is waiting comes closest.
            QCoreApplication::processEvents(QEventLoop::AllEvents, 0);
            break;
        case EMessageHandling::AllMessages:
            QCoreApplication::processEvents(QEventLoop::AllEvents);
            break;
        case EMessageHandling::Pump:
            COpCheckMessageQueue::PumpMessages();
            break;
    }
}

}  // namespace zv
