/*
 * Moves the two picture paths between the members and the settings store; Load and Save must use
 * the same keys to round-trip.
 */
#include "CDataOptions.h"

namespace zv {

namespace {
const QString kSection = QStringLiteral("Options");
}

int CDataOptions::Load(const CSettingsStore& store) {
    m_pathPic1 = store.GetString(kSection, "PathPic1");
    m_pathPic2 = store.GetString(kSection, "PathPic2");
    return 0;
}

int CDataOptions::Save(CSettingsStore& store) const {
    const CSettingsStore::CBatch batch(store);
    store.PutString(kSection, "PathPic1", m_pathPic1);
    store.PutString(kSection, "PathPic2", m_pathPic2);
    return 0;
}

}  // namespace zv
