#include "COpCheckMessageQueue.h"

#include <QCoreApplication>

namespace zv {

int COpCheckMessageQueue::PumpMessages() {
    QCoreApplication::processEvents(QEventLoop::AllEvents);
    return 0;
}

}  // namespace zv
