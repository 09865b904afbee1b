/*
 * Counts rows for a progress window that may be null. The bar moves only when m_due allows it, so
 * Finish sets the final count the gate may have held back.
 */
#include "CRunProgress.h"

#include "CDiaStatus1.h"
#include "COpCheckMessageQueue.h"

namespace zv {

CRunProgress::CRunProgress(CDiaStatus1* window, int range) : m_window(window) {
    if (!m_window) return;
    m_window->SetRange(range);
    m_window->SetPos(0);
}

void CRunProgress::Advance() {
    ++m_count;
    Pump();
}

void CRunProgress::Pump() {
    if (!m_due.IsDue()) return;
    if (m_window) m_window->SetPos(m_count);
    COpCheckMessageQueue::PumpMessages();
}

void CRunProgress::Finish() {
    if (m_window) m_window->SetPos(m_count);
}

}  // namespace zv
