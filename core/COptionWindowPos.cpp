/*
 * Keeps a window's edges and maximised flag in a profile section. The overloads with an id only
 * look up the section name and pass it to the overloads with a text, which do the work. Edges
 * travel as decimal text, so -8 is stored as "-8", while the flag is stored as a number.
 */
#include "COptionWindowPos.h"

#include "CStringTable.h"
#include "ZvText.h"

namespace zv {

void COptionWindowPos::Load(const CSettingsStore& store, int sectionId) {
    Load(store, LoadString(sectionId));
}

void COptionWindowPos::Save(CSettingsStore& store, int sectionId) const {
    Save(store, LoadString(sectionId));
}

void COptionWindowPos::Load(const CSettingsStore& store, const QString& section) {
    m_maximized = store.GetInt(section, "Maximized", 0);
    m_x1 = AtoI(store.GetString(section, "X1"));
    m_y1 = AtoI(store.GetString(section, "Y1"));
    m_x2 = AtoI(store.GetString(section, "X2"));
    m_y2 = AtoI(store.GetString(section, "Y2"));
}

void COptionWindowPos::Save(CSettingsStore& store, const QString& section) const {
    const CSettingsStore::CBatch batch(store);
    store.PutInt(section, "Maximized", m_maximized);
    store.PutString(section, "X1", QString::number(m_x1));
    store.PutString(section, "Y1", QString::number(m_y1));
    store.PutString(section, "X2", QString::number(m_x2));
    store.PutString(section, "Y2", QString::number(m_y2));
}

}  // namespace zv
