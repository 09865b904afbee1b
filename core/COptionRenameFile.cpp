/*
 * Reads and writes the rename tool's last settings, falling back to number 1 and empty texts for a
 * new profile.
 */
#include "COptionRenameFile.h"

namespace zv {

namespace {
const QString kSection = QStringLiteral("RenameFile");
}

void COptionRenameFile::Load(const CSettingsStore& store) {
    m_bildNrNext = store.GetInt(kSection, "BildNrNext", 1);
    m_path = store.GetString(kSection, "Path");
    m_name = store.GetString(kSection, "Name");
    // The default 1 is kSortByModified, the same as the member's initial value; the two should be
    // changed together.
    m_sortOrder = store.GetInt(kSection, "SortOrder", 1);
    m_useNumber = store.GetInt(kSection, "UseNumber", 1);
}

void COptionRenameFile::Save(CSettingsStore& store) const {
    const CSettingsStore::CBatch batch(store);
    store.PutInt(kSection, "BildNrNext", m_bildNrNext);
    store.PutString(kSection, "Path", m_path);
    store.PutString(kSection, "Name", m_name);
    store.PutInt(kSection, "SortOrder", m_sortOrder);
    store.PutInt(kSection, "UseNumber", m_useNumber);
}

}  // namespace zv
