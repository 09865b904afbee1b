#pragma once
#include <QString>

#include "CSettingsStore.h"

namespace zv {

// The alias text file last used by the alias import and export. Section "OptionAlias".
class COptionAlias {
  public:
    void Load(const CSettingsStore& store) {
        m_fileName = store.GetString(QStringLiteral("OptionAlias"), "FileName");
    }
    void Save(CSettingsStore& store) const {
        store.PutString(QStringLiteral("OptionAlias"), "FileName", m_fileName);
    }

    QString GetFileName() const { return m_fileName; }
    void SetFileName(const QString& value) { m_fileName = value; }

  private:
    QString m_fileName;
};

}  // namespace zv
