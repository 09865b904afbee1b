/*
 * Runs the tile loading of one shared work object on several threads and lets its owner wait for
 * the last of them. A run goes through Join, Init and the thread start in that order, so no old
 * thread meets freshly initialised state. Each thread counts itself out of m_running, the count
 * Stop waits on before it joins.
 */
#include "CThumbLoader.h"

#include <algorithm>
#include <chrono>
#include <system_error>

#include "CThreadThumbLoadWork.h"

namespace zv {

CThumbLoader::CThumbLoader(CThreadThumbLoadWork& work, int threads)
    : m_work(work), m_threadCount(std::max(threads, 1)) {}

CThumbLoader::~CThumbLoader() {
    m_stop = true;
    Join();
}

int CThumbLoader::ReaderThreads() {
    // hardware_concurrency may give 0 when the number is unknown; the clamp then yields 1, while 8
    // cores yield 3.
    const int cores = static_cast<int>(std::thread::hardware_concurrency());
    return std::clamp(cores - 1, 1, 3);
}

void CThumbLoader::Join() {
    for (std::thread& thread : m_threads)
        if (thread.joinable()) thread.join();
    m_threads.clear();
}

void CThumbLoader::Start(int cursor) {
    Join();
    m_work.Init();
    if (cursor >= 0) m_work.MoveCursor(cursor);
    const int count = m_work.IsSingleTile() ? 1 : m_threadCount;
    m_stop = false;
    // Set before the first thread starts, since a fast thread would otherwise count down from
    // zero.
    m_running = count;
    m_threads.reserve(static_cast<size_t>(count));
    for (int i = 0; i < count; ++i) {
        try {
            m_threads.emplace_back([this] { Run(); });
        } catch (const std::system_error&) {
            // The threads started do the work; none started leaves the tiles blank.
            m_running -= count - i;
            return;
        }
    }
}

void CThumbLoader::Run() {
    while (m_work.LoadNext() && !m_stop.load()) {
    }
    const std::scoped_lock lock(m_doneLock);
    // Changed under the lock, or Stop could test the count, miss the notify and sleep out its full
    // time.
    --m_running;
    m_done.notify_all();
}

bool CThumbLoader::Stop(int waitMs) {
    if (m_threads.empty()) return true;
    m_stop = true;
    std::unique_lock lock(m_doneLock);
    const bool ended =
        m_done.wait_for(lock, std::chrono::milliseconds(waitMs), [this] { return m_running.load() == 0; });
    lock.unlock();
    if (ended) Join();
    return ended;
}

}  // namespace zv
