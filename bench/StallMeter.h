#pragma once
#include <QElapsedTimer>
#include <QTimer>

namespace zv::bench {

// The longest gap between ticks of a 10 ms timer while it runs: how long the event loop stalled.
class StallMeter {
  public:
    StallMeter();
    void Start();
    // Stops the timer; the longest gap since Start, in milliseconds, the one from the last tick to now
    // included.
    double StopMs();

  private:
    QTimer m_timer;
    QElapsedTimer m_clock;
    qint64 m_longest = 0;
};

}  // namespace zv::bench
