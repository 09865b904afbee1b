/*
 * Keeps the thumbnail options, moves them to and from the settings store and renders them as a
 * readable text.
 */
#include "COptionThumb.h"

namespace zv {

namespace {
const QString kSection = QStringLiteral("Thumb");

QString YesNo(int flag) {
    return flag ? QStringLiteral("Yes") : QStringLiteral("No");
}
}  // namespace

// Resets only these four; m_originalFirst, m_wizard and m_hideMsgMaxCount keep their values.
void COptionThumb::SetDefaults() {
    m_folder.clear();
    m_on = 1;
    m_size = 150;
    m_quality = 1;
}

void COptionThumb::Load(const CSettingsStore& store) {
    const QString folder = store.GetString(kSection, "Folder");
    // An empty or missing entry does not clear the folder: one set before Load stays in force.
    if (!folder.isEmpty()) m_folder = folder;
    m_on = store.GetInt(kSection, "On", 1);
    m_size = store.GetInt(kSection, "Size", 150);
    m_quality = store.GetInt(kSection, "Quality", 1);
    m_originalFirst = store.GetInt(kSection, "OriginalFirst", 1);
    m_wizard = store.GetInt(kSection, "Wizard", 1);
    m_hideMsgMaxCount = store.GetInt(kSection, "HideMsgMaxCount", 0);
}

void COptionThumb::Save(CSettingsStore& store) const {
    const CSettingsStore::CBatch batch(store);
    store.PutString(kSection, "Folder", m_folder);
    store.PutInt(kSection, "On", m_on);
    store.PutInt(kSection, "Size", m_size);
    store.PutInt(kSection, "Quality", m_quality);
    store.PutInt(kSection, "OriginalFirst", m_originalFirst);
    store.PutInt(kSection, "Wizard", m_wizard);
    store.PutInt(kSection, "HideMsgMaxCount", m_hideMsgMaxCount);
}

// Gives one "label:value" line per option, each ended by a line feed. Flags appear as Yes or No,
// so any non-zero m_hideMsgMaxCount reads "Yes", while size and quality appear as numbers.
QString COptionThumb::GetSummary() const {
    return QStringLiteral("On:") + YesNo(m_on) + "\n" + "Folder:" + m_folder + "\n" +
           "Size:" + QString::number(m_size) + "\n" + "Quality:" + QString::number(m_quality) + "\n" +
           "OriginalFirst:" + YesNo(m_originalFirst) + "\n" + "ShowWizard:" + YesNo(m_wizard) + "\n" +
           "HideMsgMaxCount:" + YesNo(m_hideMsgMaxCount) + "\n";
}

}  // namespace zv
