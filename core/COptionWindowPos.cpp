#include "COptionWindowPos.h"

#include "CStringTable.h"
#include "ZvText.h"

namespace zv {

void COptionWindowPos::Load(const CSettingsStore& store, int sectionId) {
    const QString section = LoadString(sectionId);
    m_maximized = store.GetInt(section, "Maximized", 0);
    m_x1 = AtoI(store.GetString(section, "X1"));
    m_y1 = AtoI(store.GetString(section, "Y1"));
    m_x2 = AtoI(store.GetString(section, "X2"));
    m_y2 = AtoI(store.GetString(section, "Y2"));
}

void COptionWindowPos::Save(CSettingsStore& store, int sectionId) const {
    const CSettingsStore::CBatch batch(store);
    const QString section = LoadString(sectionId);
    store.PutInt(section, "Maximized", m_maximized);
    store.PutString(section, "X1", QString::number(m_x1));
    store.PutString(section, "Y1", QString::number(m_y1));
    store.PutString(section, "X2", QString::number(m_x2));
    store.PutString(section, "Y2", QString::number(m_y2));
}

}  // namespace zv
