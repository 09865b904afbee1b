/*
 * Keeps the settings of the HTML gallery: a set of built-in defaults, and their transfer to and
 * from the settings store. The constructor runs SetDefaults, and Load then overwrites most members
 * using fallbacks of its own, which differ in places from the built-in ones. Image settings are
 * delegated to CImageParams, which receives the key names from the table below.
 */
#include "COptionHTML.h"

#include "SettingsValues.h"

namespace zv {

namespace {
const QString kSection = QStringLiteral("HTML");
// The gallery keeps no size; a missing sharpening mode reads as 6.
const CImageParamKeys kImageKeys{.sharpenOn = "PicSharpOn",
                                 .sharpenMode = "PicSharpMode",
                                 .unsharpRadius = "PicUnsharpRadius",
                                 .unsharpAmount = "PicUnsharpAmount",
                                 .unsharpThreshold = "PicUnsharpThreshold",
                                 .compressOn = "PicCompressOn",
                                 .compressQuality = "PicCompressQuality",
                                 .signOn = "PicSignOn",
                                 .sign = "PicSign",
                                 .signPos = "PicSignPos",
                                 .font = "PicSignFont",
                                 .color = "PicSignColor",
                                 .signAlpha = "PicSignAlpha",
                                 .missing = {.sharpenMode = 6}};
}  // namespace

LogFontData COptionHTML::DefaultPicSignFont() {
    LogFontData font;
    font.height = -11;
    font.width = 0;
    font.weight = 400;
    font.pitchAndFamily = 0x30;
    font.faceName = QStringLiteral("Arial");
    return font;
}

// Leaves m_nr, m_showCopyright and m_backBitmapExt as they are, so calling this on a used object
// does not bring back the state of a new one.
void COptionHTML::SetDefaults() {
    m_path = QStringLiteral("c:\\work");
    m_title.clear();
    m_textColor = 0x000000;
    m_backColor = 0xFFFFFF;
    // Blue links, red under the mouse: a fresh profile otherwise writes black links into the style sheet.
    m_linkColor = MakeColorRef(0, 0, 255);
    m_linkOverColor = MakeColorRef(255, 0, 0);
    m_backBitmap.clear();
    m_picCreate = 1;
    m_picCreateOnlyMissing = 1;
    // Assigns a whole new value: image settings not named here fall back to the defaults of
    // CImageParams, and earlier changes to them are lost.
    m_image = {.sign = QStringLiteral("Wasserzeichen"), .font = DefaultPicSignFont()};
}

void COptionHTML::Load(const CSettingsStore& store) {
    m_path = store.GetString(kSection, "Path");
    // A missing key gives 1, whereas an object that was never loaded holds 0.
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
    // Reads from the same section as the gallery's own keys; the "Pic" prefix in the table keeps
    // the names apart.
    m_image.Load(store, kSection, kImageKeys);
}

void COptionHTML::Save(CSettingsStore& store) const {
    // The batch needs a name: it then lives to the end of the function and spans all the writes
    // below, while an unnamed temporary would be destroyed at the end of this statement.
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
    m_image.Save(store, kSection, kImageKeys);
}

}  // namespace zv
