/*
 * Passes pooled rows back and forth between the caller's thread and one line thread. A row goes
 * from the free list through Take and Hand into the job queue, and Run frees it again after the
 * write callback. One mutex guards the lists and flags, and one condition variable serves the
 * waits of both threads. An exception from the callback is kept and rethrown to the caller by Take
 * or Finish.
 */
#include "CPictureLinePipe.h"

#include <utility>

namespace zv {

namespace {

// Rows in the pool: enough that neither side waits for the other's slower pictures.
constexpr int kRows = 16;

}  // namespace

CPictureLinePipe::CPictureLinePipe(const QString& databasePath, WriteLine writeLine)
    : m_writeLine(std::move(writeLine)) {
    for (int i = 0; i < kRows; ++i) {
        m_rows.push_back(std::make_unique<CRecBild>(databasePath));
        m_rows.back()->Open();
        m_free.push_back(m_rows.back().get());
    }
    // Started after the pool is filled, so the loop above can use m_free without the lock.
    m_thread = std::thread([this] { Run(); });
}

CPictureLinePipe::~CPictureLinePipe() {
    Stop();
}

void CPictureLinePipe::Stop() {
    {
        const std::scoped_lock lock(m_mutex);
        m_stop = true;
    }
    m_changed.notify_all();
    if (m_thread.joinable()) m_thread.join();
}

CRecBild& CPictureLinePipe::Take() {
    std::unique_lock lock(m_mutex);
    m_changed.wait(lock, [this] { return !m_free.empty() || m_failure; });
    // A failure wins even when a row is free, so the caller stops reading at its next Take.
    if (m_failure) std::rethrow_exception(m_failure);
    CRecBild* row = m_free.back();
    m_free.pop_back();
    return *row;
}

void CPictureLinePipe::Hand(CRecBild& row, QStringList keywords) {
    {
        const std::scoped_lock lock(m_mutex);
        m_jobs.push_back({&row, std::move(keywords)});
    }
    m_changed.notify_all();
}

void CPictureLinePipe::GiveBack(CRecBild& row) {
    const std::scoped_lock lock(m_mutex);
    m_free.push_back(&row);
}

void CPictureLinePipe::Finish() {
    std::unique_lock lock(m_mutex);
    // An empty queue is not enough: Run removes a job before writing it, and m_busy covers that
    // line.
    m_changed.wait(lock, [this] { return (m_jobs.empty() && !m_busy) || m_failure; });
    if (m_failure) std::rethrow_exception(m_failure);
}

void CPictureLinePipe::Run() {
    std::unique_lock lock(m_mutex);
    for (;;) {
        m_changed.wait(lock, [this] { return m_stop || !m_jobs.empty(); });
        if (m_stop) return;
        CJob job = std::move(m_jobs.front());
        m_jobs.pop_front();
        m_busy = true;
        lock.unlock();
        // The row is this thread's until it is freed.
        std::exception_ptr failure;
        try {
            m_writeLine(*job.row, job.keywords);
        } catch (...) {
            failure = std::current_exception();
        }
        lock.lock();
        m_busy = false;
        m_free.push_back(job.row);
        if (failure) {
            m_failure = failure;
            // These jobs' rows do not return to m_free; Take rethrows before it would need them.
            m_jobs.clear();
        }
        m_changed.notify_all();
        if (failure) return;
    }
}

}  // namespace zv
