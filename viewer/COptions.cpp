/*
 * Copies the viewer's settings between the members and the profile; Load and Save must use the
 * same key names, or a setting is lost at the next start.
 */
#include "COptions.h"

#include "CSettingsStore.h"

namespace zv::viewer {

namespace {
const QString kSection = QStringLiteral("Misc");
}

void COptions::Load(const CSettingsStore& store) {
    m_imageType = store.GetInt(kSection, QStringLiteral("ImageType"), kDetailPicture);
    m_relation = store.GetInt(kSection, QStringLiteral("Relation"), 0);
    // Goes through the setter so that a longer stored text is cut to 100 characters; the numbers
    // are taken as stored.
    SetSearchText(store.GetString(kSection, QStringLiteral("SearchText")));
    m_useResult = store.GetInt(kSection, QStringLiteral("UseResult"), 0);
    m_lookId = store.GetInt(kSection, QStringLiteral("LookId"), kDefaultLook);
    m_showAboutDlg = store.GetInt(kSection, QStringLiteral("ShowAboutDlg"), 0);
}

void COptions::Save(CSettingsStore& store) const {
    // Lives until Save returns, so the batch spans all six writes below.
    const CSettingsStore::CBatch batch(store);
    store.PutInt(kSection, QStringLiteral("ImageType"), m_imageType);
    store.PutInt(kSection, QStringLiteral("Relation"), m_relation);
    store.PutString(kSection, QStringLiteral("SearchText"), m_searchText);
    store.PutInt(kSection, QStringLiteral("UseResult"), m_useResult);
    store.PutInt(kSection, QStringLiteral("LookId"), m_lookId);
    store.PutInt(kSection, QStringLiteral("ShowAboutDlg"), m_showAboutDlg);
}

}  // namespace zv::viewer
