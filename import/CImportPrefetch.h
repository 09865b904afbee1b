#pragma once
#include <condition_variable>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

namespace zv {

// Runs a job for the items 0..count-1 on worker threads ahead of the one consumer that takes them in
// order: at most `ahead` items beyond the one last waited for are started, so what the jobs hold stays
// bounded. With fewer than two threads every job runs on the caller's thread when it is waited for.
// The destructor lets running jobs finish and starts no more.
class CImportPrefetch {
  public:
    // Must not throw: it keeps its failures in what it makes.
    using Job = std::function<void(int index)>;

    CImportPrefetch(int count, int threads, int ahead, Job job);
    ~CImportPrefetch();
    CImportPrefetch(const CImportPrefetch&) = delete;
    CImportPrefetch& operator=(const CImportPrefetch&) = delete;

    // Returns when the job of index has run.
    void WaitFor(int index);

  private:
    void Work();

    int m_count;
    int m_ahead;
    Job m_job;
    std::mutex m_mutex;
    std::condition_variable m_canStart;
    std::condition_variable m_finished;
    int m_next = 0;
    int m_limit = 0;
    bool m_stop = false;
    std::vector<char> m_done;
    std::vector<std::thread> m_threads;
};

}  // namespace zv
