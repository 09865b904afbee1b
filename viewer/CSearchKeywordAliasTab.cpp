/*
 * Keeps number and text pairs in a fixed table filled from the front; reads are bounded by the
 * capacity, not by the count, so an unfilled slot gives -1 and an empty text.
 */
#include "CSearchKeywordAliasTab.h"

namespace zv::viewer {

int CSearchKeywordAliasTab::GetSlotNr(int slot) const {
    return slot >= 0 && slot < kSlots ? m_slotNrs[static_cast<std::size_t>(slot)] : -1;
}

QString CSearchKeywordAliasTab::GetSlotText(int slot) const {
    return slot >= 0 && slot < kSlots ? m_slotTexts[static_cast<std::size_t>(slot)] : QString();
}

void CSearchKeywordAliasTab::Add(int nr, const QString& text) {
    if (m_count >= kSlots) return;
    m_slotNrs[static_cast<std::size_t>(m_count)] = nr;
    m_slotTexts[static_cast<std::size_t>(m_count)] = text;
    ++m_count;
}

// Assigning a new object leaves the member initialisers as the one place that defines the empty
// state.
void CSearchKeywordAliasTab::Clear() {
    *this = CSearchKeywordAliasTab();
}

}  // namespace zv::viewer
