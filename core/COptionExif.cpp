/*
 * Loads, saves and queries the metadata flags by looping over one array, with a key table that
 * runs parallel to it.
 */
#include "COptionExif.h"

namespace zv {

namespace {
const QString kSection = QStringLiteral("Options");
// Entry i belongs to the Flag with value i. A new flag needs its key at the same position,
// otherwise the later flags are stored under their neighbours' keys.
constexpr const char* kKeys[COptionExif::kFlagCount] = {
    "ExifDatum", "Aufnahmezeit",   "ExifKamera",      "ExifBw",      "ExifVz",       "ExifBlende",
    "ExifISO",   "ExposureBias",   "ExposureProgram", "GpsLatitude", "GpsLongitude", "GpsAltitude",
    "XmpTitle",  "XmpDescription", "XmpKeywords",     "XmpCreator",  "XmpRights",    "XmpRightsUrl",
    "XmpOrt",    "XmpCountry",     "XmpState",
};
}  // namespace

const char* COptionExif::Key(Flag flag) {
    return kKeys[flag];
}

void COptionExif::Load(const CSettingsStore& store) {
    for (int i = 0; i < kFlagCount; ++i) m_flags[i] = store.GetInt(kSection, kKeys[i], 1);
}

void COptionExif::Save(CSettingsStore& store) const {
    const CSettingsStore::CBatch batch(store);
    for (int i = 0; i < kFlagCount; ++i) store.PutInt(kSection, kKeys[i], m_flags[i]);
}

bool COptionExif::IsAnyExifOn() const {
    // Exposure bias, exposure program and the GPS flags do not count here.
    for (Flag flag : {kExifDatum, kAufnahmezeit, kExifKamera, kExifBw, kExifVz, kExifBlende, kExifISO}) {
        if (m_flags[flag]) return true;
    }
    return false;
}

bool COptionExif::IsAnyXmpOn() const {
    // Relies on the XMP flags being consecutive, from kXmpTitle (12) to kXmpState (20).
    for (int i = kXmpTitle; i <= kXmpState; ++i) {
        if (m_flags[i]) return true;
    }
    return false;
}

}  // namespace zv
