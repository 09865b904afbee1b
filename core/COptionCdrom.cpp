#include "COptionCdrom.h"

namespace zv {

namespace {
// The watermark starts off: its text starts empty, and a switched-on watermark without a text would fail
// the dialogs' own check on the first export.
const CImageParamKeys kImageKeys =
    CImageParamKeys::Plain("CheckResize", "MaxSize", {.resizeOn = 1, .maxSize = 300, .signOn = 0});
}  // namespace

QString COptionCdrom::Section(int flag) {
    return flag == 0 ? QStringLiteral("CDROM") : QStringLiteral("ImageCopy");
}

void COptionCdrom::Load(const CSettingsStore& store, int flag) {
    const QString section = Section(flag);
    m_folder = store.GetString(section, "Folder");
    m_checkData = store.GetInt(section, "CheckData", 1);
    m_flipRotate = store.GetInt(section, "FlipRotate", 1);
    m_image.Load(store, section, kImageKeys);
    m_filenameBildNr = store.GetInt(section, "FilenameBildNr", 0);
    m_useKeywordTree = store.GetInt(section, "UseKeywordTree", 0) == 1 ? 1 : 0;
}

void COptionCdrom::Save(CSettingsStore& store, int flag) const {
    const CSettingsStore::CBatch batch(store);
    const QString section = Section(flag);
    store.PutString(section, "Folder", m_folder);
    store.PutInt(section, "CheckData", m_checkData);
    store.PutInt(section, "FlipRotate", m_flipRotate);
    m_image.Save(store, section, kImageKeys);
    store.PutInt(section, "FilenameBildNr", m_filenameBildNr);
    store.PutInt(section, "UseKeywordTree", m_useKeywordTree);
}

}  // namespace zv
