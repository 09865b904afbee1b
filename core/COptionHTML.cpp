#include "COptionHTML.h"

#include "SettingsValues.h"

namespace zv {

namespace {
const QString kSection = QStringLiteral("HTML");
}

LogFontData COptionHTML::DefaultPicSignFont() {
    LogFontData font;
    font.height = -11;
    font.width = 0;
    font.weight = 400;
    font.pitchAndFamily = 0x30;
    font.faceName = QStringLiteral("Arial");
    return font;
}

void COptionHTML::SetDefaults() {
    m_path = QStringLiteral("c:\\work");
    m_title.clear();
    m_textColor = 0x000000;
    m_backColor = 0xFFFFFF;
    m_backBitmap.clear();
    m_picCreate = 1;
    m_picCreateOnlyMissing = 1;
    m_picSignOn = 0;
    m_picSign = QStringLiteral("Wasserzeichen");
    m_picSignFont = DefaultPicSignFont();
    m_picSignColor = 0xC8C8C8;
    m_picSignPos = 0;
    m_picSignAlpha = 50;
    m_picSharpOn = 0;
    m_picUnsharpRadius = 5;
    m_picUnsharpAmount = 0.5;
    m_picUnsharpThreshold = 40;
    m_picSharpMode = 0;
    m_picCompressOn = 0;
    m_picCompressQuality = 97;
}

void COptionHTML::Load(const CSettingsStore& store) {
    m_path = store.GetString(kSection, "Path");
    m_nr = store.GetInt(kSection, "Nr", 1);
    m_title = store.GetString(kSection, "Title");
    m_showCopyright = store.GetInt(kSection, "ShowCopyright", 0);
    LoadColor(store, kSection, "TextColor", &m_textColor);
    LoadColor(store, kSection, "LinkColor", &m_linkColor);
    LoadColor(store, kSection, "LinkOverColor", &m_linkOverColor);
    LoadColor(store, kSection, "BackColor", &m_backColor);
    m_backBitmap = store.GetString(kSection, "BackBitmap");
    m_picCreate = store.GetInt(kSection, "PicCreate", 1);
    m_picCreateOnlyMissing = store.GetInt(kSection, "PicCreateOnlyMissing", 1);
    m_picSignOn = store.GetInt(kSection, "PicSignOn", 0);
    m_picSign = store.GetString(kSection, "PicSign");
    LoadFont(store, kSection, "PicSignFont", &m_picSignFont);
    LoadColor(store, kSection, "PicSignColor", &m_picSignColor);
    m_picSignPos = store.GetInt(kSection, "PicSignPos", 0);
    m_picSignAlpha = store.GetInt(kSection, "PicSignAlpha", 50);
    m_picSharpOn = store.GetInt(kSection, "PicSharpOn", 0);
    m_picUnsharpRadius = store.GetInt(kSection, "PicUnsharpRadius", 5);
    m_picUnsharpAmount = LoadAmount(store, kSection, "PicUnsharpAmount", 5);
    m_picUnsharpThreshold = store.GetInt(kSection, "PicUnsharpThreshold", 40);
    m_picSharpMode = store.GetInt(kSection, "PicSharpMode", 6);
    m_picCompressOn = store.GetInt(kSection, "PicCompressOn", 0);
    m_picCompressQuality = store.GetInt(kSection, "PicCompressQuality", 97);
}

void COptionHTML::Save(CSettingsStore& store) const {
    const CSettingsStore::CBatch batch(store);
    store.PutString(kSection, "Path", m_path);
    store.PutInt(kSection, "Nr", m_nr);
    store.PutString(kSection, "Title", m_title);
    store.PutInt(kSection, "ShowCopyright", m_showCopyright);
    SaveColor(store, kSection, "TextColor", m_textColor);
    SaveColor(store, kSection, "LinkColor", m_linkColor);
    SaveColor(store, kSection, "LinkOverColor", m_linkOverColor);
    SaveColor(store, kSection, "BackColor", m_backColor);
    store.PutString(kSection, "BackBitmap", m_backBitmap);
    store.PutInt(kSection, "PicCreate", m_picCreate);
    store.PutInt(kSection, "PicCreateOnlyMissing", m_picCreateOnlyMissing);
    store.PutInt(kSection, "PicSignOn", m_picSignOn);
    store.PutString(kSection, "PicSign", m_picSign);
    SaveFont(store, kSection, "PicSignFont", m_picSignFont);
    SaveColor(store, kSection, "PicSignColor", m_picSignColor);
    store.PutInt(kSection, "PicSignPos", m_picSignPos);
    store.PutInt(kSection, "PicSignAlpha", m_picSignAlpha);
    store.PutInt(kSection, "PicSharpOn", m_picSharpOn);
    store.PutInt(kSection, "PicUnsharpRadius", m_picUnsharpRadius);
    SaveAmount(store, kSection, "PicUnsharpAmount", m_picUnsharpAmount);
    store.PutInt(kSection, "PicUnsharpThreshold", m_picUnsharpThreshold);
    store.PutInt(kSection, "PicSharpMode", m_picSharpMode);
    store.PutInt(kSection, "PicCompressOn", m_picCompressOn);
    store.PutInt(kSection, "PicCompressQuality", m_picCompressQuality);
}

}  // namespace zv
