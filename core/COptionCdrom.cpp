#include "COptionCdrom.h"

#include "SettingsValues.h"

namespace zv {

QString COptionCdrom::Section(int flag) {
    return flag == 0 ? QStringLiteral("CDROM") : QStringLiteral("ImageCopy");
}

void COptionCdrom::Load(const CSettingsStore& store, int flag) {
    const QString section = Section(flag);
    m_folder = store.GetString(section, "Folder");
    m_checkData = store.GetInt(section, "CheckData", 1);
    m_flipRotate = store.GetInt(section, "FlipRotate", 1);
    m_checkResize = store.GetInt(section, "CheckResize", 1);
    m_maxSize = store.GetInt(section, "MaxSize", 300);
    m_checkSign = store.GetInt(section, "CheckSign", 1);
    m_sign = store.GetString(section, "Sign");
    m_posSign = store.GetInt(section, "PosSign", 0);
    LoadFont(store, section, "Font", &m_font);
    m_signAlpha = store.GetInt(section, "SignAlpha", 50);
    LoadColor(store, section, "Color", &m_color);
    m_filenameBildNr = store.GetInt(section, "FilenameBildNr", 0);
    m_sharpen = store.GetInt(section, "Sharpen", 0);
    m_sharpenMode = store.GetInt(section, "SharpenMode", 0);
    m_unsharpRadius = store.GetInt(section, "UnsharpRadius", 5);
    m_unsharpAmount = LoadAmount(store, section, "UnsharpAmount", 5);
    m_unsharpThreshold = store.GetInt(section, "UnsharpThreshold", 40);
    m_compress = store.GetInt(section, "Compress", 0);
    m_compressQuality = store.GetInt(section, "CompressQuality", 97);
    m_useKeywordTree = store.GetInt(section, "UseKeywordTree", 0) == 1 ? 1 : 0;
}

void COptionCdrom::Save(CSettingsStore& store, int flag) const {
    const CSettingsStore::CBatch batch(store);
    const QString section = Section(flag);
    store.PutString(section, "Folder", m_folder);
    store.PutInt(section, "CheckData", m_checkData);
    store.PutInt(section, "FlipRotate", m_flipRotate);
    store.PutInt(section, "CheckResize", m_checkResize);
    store.PutInt(section, "MaxSize", m_maxSize);
    store.PutInt(section, "CheckSign", m_checkSign);
    store.PutString(section, "Sign", m_sign);
    store.PutInt(section, "PosSign", m_posSign);
    SaveFont(store, section, "Font", m_font);
    store.PutInt(section, "SignAlpha", m_signAlpha);
    SaveColor(store, section, "Color", m_color);
    store.PutInt(section, "FilenameBildNr", m_filenameBildNr);
    store.PutInt(section, "Sharpen", m_sharpen);
    store.PutInt(section, "SharpenMode", m_sharpenMode);
    store.PutInt(section, "UnsharpRadius", m_unsharpRadius);
    SaveAmount(store, section, "UnsharpAmount", m_unsharpAmount);
    store.PutInt(section, "UnsharpThreshold", m_unsharpThreshold);
    store.PutInt(section, "Compress", m_compress);
    store.PutInt(section, "CompressQuality", m_compressQuality);
    store.PutInt(section, "UseKeywordTree", m_useKeywordTree);
}

}  // namespace zv
