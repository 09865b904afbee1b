/*
 * Keeps the latest total and part positions in two fields and hands both to the window together
 * when the interval gate is due, whichever of them was reported. Before Begin and after End there
 * is no window, and reports then draw nothing.
 */
#include "CBackupProgress.h"

#include "CDiaStatus.h"
#include "COpCheckMessageQueue.h"
#include "CStringTable.h"

namespace zv {

CBackupProgress::CBackupProgress() = default;

CBackupProgress::~CBackupProgress() {
    if (m_window) m_window->hide();
}

void CBackupProgress::Begin() {
    m_totalPos = 0;
    m_partPos = 0;
    m_window = std::make_unique<CDiaStatus>();
    m_window->ShowCentered();
}

void CBackupProgress::End() {
    if (!m_window) return;
    m_window->hide();
    m_window.reset();
}

void CBackupProgress::SetTotal(int range, int pos, int textId) {
    if (!m_window) return;
    // Keeps the field in step with the window; otherwise the next due update would bring back the
    // older total position.
    m_totalPos = pos;
    m_window->SetTotalRange(range);
    m_window->SetTotalPos(pos);
    m_window->SetTotalText(LoadString(textId));
    COpCheckMessageQueue::PumpMessages();
}

void CBackupProgress::SetTotalPos(int pos) {
    m_totalPos = pos;
    ShowPositionsWhenDue();
}

void CBackupProgress::SetPart(int range, int textId) {
    if (!m_window) return;
    m_window->SetPartText(LoadString(textId));
    m_window->SetPartRange(range);
    COpCheckMessageQueue::PumpMessages();
}

void CBackupProgress::SetPartText(int textId) {
    if (!m_window) return;
    m_window->SetPartText(LoadString(textId));
}

void CBackupProgress::SetPartPos(int pos) {
    m_partPos = pos;
    ShowPositionsWhenDue();
}

void CBackupProgress::ShowPositionsWhenDue() {
    // A position that comes too early is not lost: it stays in its field until a later report
    // finds the gate due.
    if (!m_window || !m_due.IsDue()) return;
    m_window->SetTotalPos(m_totalPos);
    m_window->SetPartPos(m_partPos);
    COpCheckMessageQueue::PumpMessages();
}

}  // namespace zv
