#pragma once
#include <QElapsedTimer>

namespace zv {

// Lets a long loop do its occasional work (move a progress bar, pump the message queue) by elapsed time
// rather than by item count, so that the work costs the same share of the run whatever an item costs.
class CIntervalGate {
  public:
    static constexpr int kDefaultMs = 10;

    explicit CIntervalGate(int intervalMs = kDefaultMs);

    // True once the interval has passed since the gate was made or last opened (and opens it again).
    bool IsDue();

  private:
    QElapsedTimer m_timer;
    qint64 m_intervalMs;
};

}  // namespace zv
