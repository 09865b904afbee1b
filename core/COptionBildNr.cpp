/*
 * Moves the picture-number options between their members and the settings store, with a default
 * for each key.
 */
#include "COptionBildNr.h"

namespace zv {

namespace {
const QString kSection = QStringLiteral("BildNr");
}

void COptionBildNr::Load(const CSettingsStore& store) {
    m_null = store.GetInt(kSection, "Null", 1);
    // The cast keeps only the low 16 bits: a stored 65542 becomes 6.
    m_len = static_cast<std::int16_t>(store.GetInt(kSection, "Len", 6));
    m_bildNrIncOn = store.GetInt(kSection, "BildNrIncOn", 0);
}

void COptionBildNr::Save(CSettingsStore& store) const {
    const CSettingsStore::CBatch batch(store);
    store.PutInt(kSection, "Null", m_null);
    store.PutInt(kSection, "Len", m_len);
    store.PutInt(kSection, "BildNrIncOn", m_bildNrIncOn);
}

}  // namespace zv
