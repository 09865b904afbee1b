#include "COpFolderSave.h"

#include "CRecFolder.h"

namespace zv {

void COpFolderSave::ReadFolder(const QString& databasePath, qint32 nr, QString* name, QString* description) {
    name->clear();
    description->clear();
    if (nr < 0) return;
    CRecFolder folder(databasePath);
    folder.Open();
    if (!folder.SeekNr(nr)) return;
    *name = folder.FO_Name;
    *description = folder.FO_Beschreibung;
}

int COpFolderSave::Check() const {
    if (m_name.isEmpty()) return kNameMissing;
    QString oldName;
    QString oldDescription;
    ReadFolder(m_databasePath, m_nr, &oldName, &oldDescription);
    if (m_name == oldName) return kAccepted;
    CRecFolder folder(m_databasePath);
    folder.Open();
    if (folder.SeekName(m_name) && folder.FO_Nr != m_nr) return kNameTaken;
    return kAccepted;
}

qint32 COpFolderSave::Run() {
    CRecFolder folder(m_databasePath);
    folder.Open();
    const bool isNew = m_nr < 0 || !folder.SeekNr(m_nr);
    if (isNew) {
        folder.AddNew();
    } else {
        folder.Edit();
    }
    folder.FO_Name = m_name;
    folder.FO_Beschreibung = m_description;
    folder.Update();
    if (isNew) m_nr = static_cast<qint32>(folder.GetLastInsertId());
    return m_nr;
}

}  // namespace zv
