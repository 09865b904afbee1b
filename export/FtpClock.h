#pragma once
#include <chrono>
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
