#include "COptionWebImage.h"

#include "SettingsValues.h"

namespace zv {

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
    m_checkSign = store.GetInt(section, "CheckSign", 1);
    m_sign = store.GetString(section, "Sign", QStringLiteral("Copyright"));
    m_posSign = store.GetInt(section, "PosSign", 0);
    LoadFont(store, section, "Font", &m_font);
    LoadColor(store, section, "Color", &m_color);
    m_signAlpha = store.GetInt(section, "SignAlpha", 50);
    m_sharpen = store.GetInt(section, "Sharpen", 0);
    m_unsharpRadius = store.GetInt(section, "UnsharpRadius", 5);
    m_unsharpAmount = LoadAmount(store, section, "UnsharpAmount", 5);
    m_unsharpThreshold = store.GetInt(section, "UnsharpThreshold", 40);
    m_sharpenMode = store.GetInt(section, "SharpenMode", 0);
    m_compress = store.GetInt(section, "Compress", 0);
    m_compressQuality = store.GetInt(section, "CompressQuality", 97);
    m_sizeOn = store.GetInt(section, "SizeOn", 0);
    m_size = store.GetInt(section, "Size", 400);
}

void COptionWebImage::Save(CSettingsStore& store, int flag) const {
    const CSettingsStore::CBatch batch(store);
    const QString section = Section(flag);
    store.PutInt(section, "Create", m_create);
    store.PutInt(section, "CheckSign", m_checkSign);
    store.PutString(section, "Sign", m_sign);
    store.PutInt(section, "PosSign", m_posSign);
    SaveFont(store, section, "Font", m_font);
    SaveColor(store, section, "Color", m_color);
    store.PutInt(section, "SignAlpha", m_signAlpha);
    store.PutInt(section, "Sharpen", m_sharpen);
    store.PutInt(section, "UnsharpRadius", m_unsharpRadius);
    SaveAmount(store, section, "UnsharpAmount", m_unsharpAmount);
    store.PutInt(section, "UnsharpThreshold", m_unsharpThreshold);
    store.PutInt(section, "SharpenMode", m_sharpenMode);
    store.PutInt(section, "Compress", m_compress);
    store.PutInt(section, "CompressQuality", m_compressQuality);
    store.PutInt(section, "SizeOn", m_sizeOn);
    store.PutInt(section, "Size", m_size);
}

}  // namespace zv
