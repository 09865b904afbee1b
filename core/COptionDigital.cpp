/*
 * Copies the digital picture options to and from the settings store; the defaults given to Load
 * equal the members' initial values, so a missing key leads to the same state as a new object.
 */
#include "COptionDigital.h"

namespace zv {

namespace {
const QString kSection = QStringLiteral("Options");
}

void COptionDigital::Load(const CSettingsStore& store) {
    m_autoDim = store.GetInt(kSection, "AutoDim", 1);
    m_autoFormat = store.GetInt(kSection, "AutoFormat", 1);
    m_autoDimWork = store.GetInt(kSection, "AutoDimWork", 1);
    m_autoFormatWork = store.GetInt(kSection, "AutoFormatWork", 1);
    // The default 0 is kKeepImageFile; the number read is not compared with the enum's codes.
    m_imageFileDelete = store.GetInt(kSection, "ImageFileDelete", 0);
}

void COptionDigital::Save(CSettingsStore& store) const {
    const CSettingsStore::CBatch batch(store);
    store.PutInt(kSection, "AutoDim", m_autoDim);
    store.PutInt(kSection, "AutoFormat", m_autoFormat);
    store.PutInt(kSection, "AutoDimWork", m_autoDimWork);
    store.PutInt(kSection, "AutoFormatWork", m_autoFormatWork);
    store.PutInt(kSection, "ImageFileDelete", m_imageFileDelete);
}

}  // namespace zv
