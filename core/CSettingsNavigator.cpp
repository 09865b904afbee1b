/*
 * Reads and writes the navigator's two profile values; the defaults passed on reading, both 0,
 * match those of a new object.
 */
#include "CSettingsNavigator.h"

namespace zv {

namespace {
const QString kSection = QStringLiteral("Navigator");
}

void CSettingsNavigator::Load(const CSettingsStore& store) {
    m_operation = store.GetInt(kSection, "Operation", 0);
    m_hide = store.GetInt(kSection, "Hide", 0);
}

void CSettingsNavigator::Save(CSettingsStore& store) const {
    const CSettingsStore::CBatch batch(store);
    store.PutInt(kSection, "Operation", m_operation);
    store.PutInt(kSection, "Hide", m_hide);
}

}  // namespace zv
