/*
 * Reads and writes one set of gallery image settings in the profile section that the flag selects.
 * The object does not remember the flag, so Load and Save need the same one to meet the same
 * section.
 */
#include "COptionWebImage.h"

namespace zv {

namespace {
// Shared by Load and Save so that their keys agree; the values repeat the initialisers of m_image.
const CImageParamKeys kImageKeys = CImageParamKeys::Plain(
    "SizeOn", "Size", {.maxSize = 400, .signOn = 1, .sign = QStringLiteral("Copyright")});
}  // namespace

QString COptionWebImage::Section(int flag) {
    return flag == 0 ? QStringLiteral("OptionWebThumb") : QStringLiteral("OptionWebImage");
}

LogFontData COptionWebImage::DefaultFont() {
    LogFontData font;
    font.height = -24;
    font.weight = 400;
    font.outPrecision = 3;
    font.clipPrecision = 2;
    font.quality = 1;
    font.pitchAndFamily = 0x22;
    font.faceName = QStringLiteral("Arial");
    return font;
}

void COptionWebImage::Load(const CSettingsStore& store, int flag) {
    const QString section = Section(flag);
    m_create = store.GetInt(section, "Create", 1);
    m_image.Load(store, section, kImageKeys);
}

void COptionWebImage::Save(CSettingsStore& store, int flag) const {
    const CSettingsStore::CBatch batch(store);
    const QString section = Section(flag);
    store.PutInt(section, "Create", m_create);
    m_image.Save(store, section, kImageKeys);
}

}  // namespace zv
