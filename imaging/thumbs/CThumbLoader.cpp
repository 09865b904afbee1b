/*
 * Runs the loader state's LoadNext on one thread at a time, with m_stop as the request to end and
 * m_running, paired with m_doneLock and m_done, as the answer.
 */
#include "CThumbLoader.h"

#include <chrono>

#include "CThreadThumbLoadWork.h"

namespace zv {

CThumbLoader::~CThumbLoader() {
    m_stop = true;
    Join();
}

void CThumbLoader::Join() {
    if (m_thread.joinable()) m_thread.join();
}

void CThumbLoader::Start(int cursor) {
    Join();
    m_work.Init();
    if (cursor >= 0) m_work.MoveCursor(cursor);
    m_stop = false;
    m_running = true;
    m_thread = std::thread([this] { Run(); });
}

void CThumbLoader::Run() {
    while (m_work.LoadNext() && !m_stop.load()) {
    }
    // m_running changes under m_doneLock so that Stop cannot miss the notification between its
    // test and its wait.
    const std::scoped_lock lock(m_doneLock);
    m_running = false;
    m_done.notify_all();
}

bool CThumbLoader::Stop(int waitMs) {
    if (!m_thread.joinable()) return true;
    m_stop = true;
    std::unique_lock lock(m_doneLock);
    const bool ended =
        m_done.wait_for(lock, std::chrono::milliseconds(waitMs), [this] { return !m_running.load(); });
    lock.unlock();
    if (ended) Join();
    return ended;
}

}  // namespace zv
