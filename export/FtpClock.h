#pragma once
#include <atomic>
#include <condition_variable>
#include <mutex>

namespace zv {

// The pauses of the FTP transfer; tests pass one that does not wait.
class IFtpClock {
  public:
    virtual ~IFtpClock() = default;
    // Waits ms milliseconds; false when a cancel request ended the wait early.
    virtual bool Pause(int ms) = 0;
};

// Waits while the windows repaint (user input waits until the run is done); RequestCancel, from a timer
// or another thread, ends the wait and every later one.
class CPumpingClock : public IFtpClock {
  public:
    bool Pause(int ms) override;
    void RequestCancel() { m_cancel = true; }

  private:
    std::atomic<bool> m_cancel{false};
};

// Sleeps on the calling thread (a worker's); RequestCancel, from any thread, ends the wait at once and
// every later one.
class CSleepingClock : public IFtpClock {
  public:
    bool Pause(int ms) override;
    void RequestCancel();

  private:
    std::mutex m_mutex;
    std::condition_variable m_wake;
    bool m_cancel = false;
};

}  // namespace zv
