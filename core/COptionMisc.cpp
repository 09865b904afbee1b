/*
 * Transfers the general options to and from section "Misc", one key per member. Key names must
 * match in Load and Save, or a saved value would not be found again.
 */
#include "COptionMisc.h"

namespace zv {

namespace {
const QString kSection = QStringLiteral("Misc");
}

void COptionMisc::Load(const CSettingsStore& store) {
    m_showCountryState = store.GetInt(kSection, "ShowCountryState", 0);
    m_extPrg = store.GetString(kSection, "ExtPrg");
    m_loadPicList = store.GetInt(kSection, "LoadPicList", 1);
    // Without a stored value this becomes 8, not the 0 of a new object.
    m_guiLook = store.GetInt(kSection, "GuiLook", 8);
    m_prevVersionChecked = store.GetInt(kSection, "PrevVersionChecked", 0);
    m_showMessageAppCloseSizePosChanged = store.GetInt(kSection, "ShowMessageAppCloseSizePosChanged", 1);
}

void COptionMisc::Save(CSettingsStore& store) const {
    // Declared before the writes so that it is destroyed after the last of them.
    const CSettingsStore::CBatch batch(store);
    store.PutInt(kSection, "ShowCountryState", m_showCountryState);
    store.PutString(kSection, "ExtPrg", m_extPrg);
    store.PutInt(kSection, "LoadPicList", m_loadPicList);
    store.PutInt(kSection, "GuiLook", m_guiLook);
    store.PutInt(kSection, "PrevVersionChecked", m_prevVersionChecked);
    store.PutInt(kSection, "ShowMessageAppCloseSizePosChanged", m_showMessageAppCloseSizePosChanged);
}

}  // namespace zv
