/*
 * Moves a set of image parameters between memory and one settings section. The whole numbers run
 * through a table that pairs each key name with its member, so Load and Save treat them alike;
 * amount, text, font and colour have steps of their own. A null key name skips its value in both
 * directions.
 */
#include "CImageParams.h"

#include "SettingsValues.h"

namespace zv {

namespace {

// Pointers to members, not to data: one constant table serves any pair of key set and parameter
// set.
struct CIntKey {
    const char* CImageParamKeys::*key;
    int CImageParams::*member;
};

// A new whole-number parameter needs a row here, or it is neither loaded nor saved.
constexpr CIntKey kIntKeys[] = {
    {&CImageParamKeys::resizeOn, &CImageParams::resizeOn},
    {&CImageParamKeys::maxSize, &CImageParams::maxSize},
    {&CImageParamKeys::sharpenOn, &CImageParams::sharpenOn},
    {&CImageParamKeys::sharpenMode, &CImageParams::sharpenMode},
    {&CImageParamKeys::unsharpRadius, &CImageParams::unsharpRadius},
    {&CImageParamKeys::unsharpThreshold, &CImageParams::unsharpThreshold},
    {&CImageParamKeys::compressOn, &CImageParams::compressOn},
    {&CImageParamKeys::compressQuality, &CImageParams::compressQuality},
    {&CImageParamKeys::signOn, &CImageParams::signOn},
    {&CImageParamKeys::signPos, &CImageParams::signPos},
    {&CImageParamKeys::signAlpha, &CImageParams::signAlpha},
};

}  // namespace

CImageParamKeys CImageParamKeys::Plain(const char* resizeOn, const char* maxSize,
                                       const CImageParams& missing) {
    // Designated initialisers must follow the order in which the struct declares its fields.
    return {.resizeOn = resizeOn,
            .maxSize = maxSize,
            .sharpenOn = "Sharpen",
            .sharpenMode = "SharpenMode",
            .unsharpRadius = "UnsharpRadius",
            .unsharpAmount = "UnsharpAmount",
            .unsharpThreshold = "UnsharpThreshold",
            .compressOn = "Compress",
            .compressQuality = "CompressQuality",
            .signOn = "CheckSign",
            .sign = "Sign",
            .signPos = "PosSign",
            .font = "Font",
            .color = "Color",
            .signAlpha = "SignAlpha",
            .missing = missing};
}

void CImageParams::Load(const CSettingsStore& store, const QString& section, const CImageParamKeys& keys) {
    for (const CIntKey& entry : kIntKeys) {
        // With maxSize under "Size" and missing.maxSize 800, a section without "Size" gives 800,
        // and so does a stored "abc", since GetInt falls back for both. Under a null key the
        // member keeps its earlier value.
        if (const char* key = keys.*entry.key)
            this->*entry.member = store.GetInt(section, key, keys.missing.*entry.member);
    }
    if (keys.unsharpAmount)
        unsharpAmount =
            LoadAmount(store, section, keys.unsharpAmount, AmountToTenths(keys.missing.unsharpAmount));
    if (keys.sign) sign = store.GetString(section, keys.sign, keys.missing.sign);
    if (keys.font) LoadFont(store, section, keys.font, &font);
    if (keys.color) LoadColor(store, section, keys.color, &color);
}

void CImageParams::Save(CSettingsStore& store, const QString& section, const CImageParamKeys& keys) const {
    // Declared first, so it ends after the last put: the eleven table values and the rest reach
    // the file in one write. Inside a caller's batch the write waits for that one.
    const CSettingsStore::CBatch batch(store);
    for (const CIntKey& entry : kIntKeys) {
        if (const char* key = keys.*entry.key) store.PutInt(section, key, this->*entry.member);
    }
    if (keys.unsharpAmount) SaveAmount(store, section, keys.unsharpAmount, unsharpAmount);
    if (keys.sign) store.PutString(section, keys.sign, sign);
    if (keys.font) SaveFont(store, section, keys.font, font);
    if (keys.color) SaveColor(store, section, keys.color, color);
}

}  // namespace zv
