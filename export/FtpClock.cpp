#include "FtpClock.h"

#include <QElapsedTimer>
#include <QThread>

#include "COpCheckMessageQueue.h"

namespace zv {

bool CPumpingClock::Pause(int ms) {
    constexpr int kSliceMs = 20;
    QElapsedTimer timer;
    timer.start();
    while (!m_cancel) {
        COpCheckMessageQueue::PumpMessages(QEventLoop::ExcludeUserInputEvents);
        const qint64 left = ms - timer.elapsed();
        if (left <= 0) {
            return true;
        }
        QThread::msleep(static_cast<unsigned long>(qMin<qint64>(left, kSliceMs)));
    }
    return false;
}

}  // namespace zv
