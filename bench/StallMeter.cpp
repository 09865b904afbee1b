#include "StallMeter.h"

#include <algorithm>

namespace zv::bench {

StallMeter::StallMeter() {
    m_timer.setInterval(10);
    QObject::connect(&m_timer, &QTimer::timeout, [this] {
        m_longest = std::max(m_longest, m_clock.nsecsElapsed());
        m_clock.restart();
    });
}

void StallMeter::Start() {
    m_longest = 0;
    m_clock.start();
    m_timer.start();
}

double StallMeter::StopMs() {
    m_timer.stop();
    // The gap since the last tick counts too: an action that never lets the loop turn has no tick at all.
    m_longest = std::max(m_longest, m_clock.nsecsElapsed());
    return static_cast<double>(m_longest) / 1e6;
}

}  // namespace zv::bench
