/*
 * Worker threads claim indexes in rising order while m_next is below m_limit, and WaitFor raises
 * that limit as the consumer moves on, then sleeps until its item is done. Once workers run,
 * m_mutex guards m_next, m_limit, m_stop and m_done.
 */
#include "CImportPrefetch.h"

#include <algorithm>

namespace zv {

CImportPrefetch::CImportPrefetch(int count, int threads, int ahead, Job job)
    : m_count(count),
      m_ahead(std::max(ahead, 1)),
      m_job(std::move(job)),
      m_done(static_cast<size_t>(std::max(count, 0)), 0) {
    if (threads < 2) return;
    m_limit = std::min(m_count, m_ahead);
    const int workers = std::min(threads, std::max(count, 1));
    for (int i = 0; i < workers; ++i) m_threads.emplace_back([this] { Work(); });
}

CImportPrefetch::~CImportPrefetch() {
    {
        // Set under the mutex, so a worker about to sleep cannot miss the wake-up.
        const std::lock_guard lock(m_mutex);
        m_stop = true;
    }
    m_canStart.notify_all();
    for (std::thread& thread : m_threads) thread.join();
}

void CImportPrefetch::WaitFor(int index) {
    if (index < 0 || index >= m_count) return;
    if (m_threads.empty()) {
        if (!m_done[static_cast<size_t>(index)]) {
            m_job(index);
            m_done[static_cast<size_t>(index)] = 1;
        }
        return;
    }
    std::unique_lock lock(m_mutex);
    // With 10 items and 3 ahead, waiting for item 2 gives limit 6, so items up to 5 may start. The
    // limit never falls.
    const int limit = std::min(m_count, index + 1 + m_ahead);
    if (limit > m_limit) {
        m_limit = limit;
        m_canStart.notify_all();
    }
    m_finished.wait(lock, [&] { return m_done[static_cast<size_t>(index)] != 0; });
}

void CImportPrefetch::Work() {
    std::unique_lock lock(m_mutex);
    for (;;) {
        m_canStart.wait(lock, [&] { return m_stop || m_next < m_limit; });
        if (m_stop) return;
        const int index = m_next++;
        // The index is already claimed, so the job can run unlocked beside the others.
        lock.unlock();
        m_job(index);
        lock.lock();
        m_done[static_cast<size_t>(index)] = 1;
        m_finished.notify_all();
    }
}

}  // namespace zv
