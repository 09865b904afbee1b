#pragma once
#include <atomic>
#include <condition_variable>
#include <mutex>
#include <thread>
#include <vector>

namespace zv {

class CThreadThumbLoadWork;

// The light table's loader: a few threads that run the loader state's LoadNext until no work is left or a
// stop is asked (tested by each thread after every tile); a single-tile run takes one thread. Stop waits
// for the end at most a given time and never ends a thread from outside; threads still winding down are
// joined before the next start and on destruction.
class CThumbLoader {
  public:
    static constexpr int kStopWaitMs = 5000;

    // threads: how many read at once in a run over every tile (at least one).
    explicit CThumbLoader(CThreadThumbLoadWork& work, int threads = 1);
    ~CThumbLoader();
    CThumbLoader(const CThumbLoader&) = delete;
    CThumbLoader& operator=(const CThumbLoader&) = delete;

    // Waits for a previous run's threads, initialises the loader state and starts the threads; a cursor
    // of 0 or more is where a full run begins.
    void Start(int cursor = -1);
    // Asks the threads to stop after their tile and waits at most waitMs; true when all have ended.
    bool Stop(int waitMs = kStopWaitMs);
    bool IsRunning() const { return m_running.load() > 0; }

    // The threads a light table reads with: a few, leaving a core to the UI thread.
    static int ReaderThreads();

  private:
    void Run();
    void Join();

    CThreadThumbLoadWork& m_work;
    int m_threadCount;
    std::vector<std::thread> m_threads;
    std::atomic<bool> m_stop{false};
    std::atomic<int> m_running{0};
    std::mutex m_doneLock;
    std::condition_variable m_done;
};

}  // namespace zv
