#include "StallMeter.h"

#include <algorithm>
#include <cstdio>

namespace zv::bench {

StallMeter::StallMeter() {
    m_timer.setInterval(10);
    QObject::connect(&m_timer, &QTimer::timeout, [this] {
        const qint64 gap = m_clock.nsecsElapsed();
        static QElapsedTimer since; if (!since.isValid()) since.start();
        if (gap > 25000000) std::fprintf(stderr, "GAP %.1f ms ending at %lld ms\n", gap / 1e6, since.elapsed());
        m_longest = std::max(m_longest, gap);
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
    return static_cast<double>(m_longest) / 1e6;
}

}  // namespace zv::bench
