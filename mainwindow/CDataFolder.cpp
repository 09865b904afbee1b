/*
 * Restores a folder's initial values and limits its slide-show interval.
 */
#include "CDataFolder.h"

namespace zv {

void CDataFolder::SetSeconds(qint32 seconds) {
    // Values are not clamped to the nearer limit: 61 stores 2, not 60.
    m_seconds = seconds >= kMinSeconds && seconds <= kMaxSeconds ? seconds : kMinSeconds;
}

void CDataFolder::Reset() {
    m_nr = -1;
    m_name.clear();
    m_description.clear();
    m_autoMode = false;
    m_seconds = kDefaultSeconds;
    m_repeat = false;
}

}  // namespace zv
