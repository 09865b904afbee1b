/*
 * Waits on a condition variable instead of sleeping; m_cancel changes under the mutex, so no
 * wake-up is lost, and stays set.
 */
#include "FtpClock.h"

namespace zv {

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
