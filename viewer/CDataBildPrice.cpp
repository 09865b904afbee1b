/*
 * Copies six texts from one section of the profile into the members; each Load replaces all six,
 * so nothing is left over from a store read before.
 */
#include "CDataBildPrice.h"

#include "CSettingsStore.h"

namespace zv::viewer {

void CDataBildPrice::Load(const CSettingsStore& store) {
    const QString section = QStringLiteral("Misc");
    m_company = store.GetString(section, QStringLiteral("Firma"));
    m_name = store.GetString(section, QStringLiteral("Name"));
    m_address = store.GetString(section, QStringLiteral("Adresse"));
    m_place = store.GetString(section, QStringLiteral("PlzOrt"));
    m_phone = store.GetString(section, QStringLiteral("Telefon"));
    m_eMail = store.GetString(section, QStringLiteral("EMail"));
}

}  // namespace zv::viewer
