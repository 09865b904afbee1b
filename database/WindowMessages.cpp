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
            COpCheckMessageQueue::PumpOnce();
            break;
        case EMessageHandling::AllMessages:
        case EMessageHandling::Pump:
            COpCheckMessageQueue::PumpMessages();
            break;
    }
}

}  // namespace zv
