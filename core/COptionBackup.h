#pragma once
#include <QString>

#include "CSettingsStore.h"

namespace zv {

// The drive or folder that the backup dialogs offer first. Section "Backup".
class COptionBackup {
  public:
    void Load(const CSettingsStore& store) { m_drive = store.GetString(QStringLiteral("Backup"), "Drive"); }
    void Save(CSettingsStore& store) const { store.PutString(QStringLiteral("Backup"), "Drive", m_drive); }

    QString GetDrive() const { return m_drive; }
    void SetDrive(const QString& value) { m_drive = value; }

  private:
    QString m_drive;
};

}  // namespace zv
