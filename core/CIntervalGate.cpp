/*
 * Restarts its timer at each opening, so intervals missed meanwhile are not made up.
 */
#include "CIntervalGate.h"

namespace zv {

CIntervalGate::CIntervalGate(int intervalMs) : m_intervalMs(intervalMs) {
    m_timer.start();
}

bool CIntervalGate::IsDue() {
    if (m_timer.elapsed() < m_intervalMs) return false;
    m_timer.restart();
    return true;
}

}  // namespace zv
