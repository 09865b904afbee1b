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

bool CSleepingClock::Pause(int ms) {
    std::unique_lock lock(m_mutex);
    return !m_wake.wait_for(lock, std::chrono::milliseconds(ms), [this] { return m_cancel; });
}

void CSleepingClock::RequestCancel() {
    {
        const std::lock_guard lock(m_mutex);
        m_cancel = true;
    }
    m_wake.notify_all();
}

}  // namespace zv
