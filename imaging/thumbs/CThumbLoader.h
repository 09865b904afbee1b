#pragma once
#include <atomic>
#include <condition_variable>
#include <mutex>
#include <thread>

namespace zv {

class CThreadThumbLoadWork;

// The light table's loader thread: runs the loader state's LoadNext until no work is left or a stop is
// asked (tested after every tile). Stop waits for the end at most a given time and never ends the thread
// from outside; a thread still winding down is joined before the next start and on destruction.
class CThumbLoader {
  public:
    static constexpr int kStopWaitMs = 5000;

    explicit CThumbLoader(CThreadThumbLoadWork& work) : m_work(work) {}
    ~CThumbLoader();
    CThumbLoader(const CThumbLoader&) = delete;
    CThumbLoader& operator=(const CThumbLoader&) = delete;

    // Waits for a previous thread, initialises the loader state and starts a thread; a cursor of 0 or more
    // is where a full run begins.
    void Start(int cursor = -1);
    // Asks the thread to stop after its tile and waits at most waitMs; true when it has ended.
    bool Stop(int waitMs = kStopWaitMs);
    bool IsRunning() const { return m_running.load(); }

  private:
    void Run();
    void Join();

    CThreadThumbLoadWork& m_work;
    std::thread m_thread;
    std::atomic<bool> m_stop{false};
    std::atomic<bool> m_running{false};
    std::mutex m_doneLock;
    std::condition_variable m_done;
};

}  // namespace zv
