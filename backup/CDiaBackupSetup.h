#pragma once
#include "CDialogBase.h"

namespace zv {

class CSettingsStore;

// Edits the folder or mount point of the volume backup ("Backup"/"Drive" in the profile).
class CDiaBackupSetup : public CDialogBase {
    Q_OBJECT
  public:
    explicit CDiaBackupSetup(CSettingsStore& profile, QWidget* parent = nullptr);

  protected:
    bool OnInitDialog() override;
    void OnOK() override;
    void OnCommand(int id) override;
    void OnHelpKey() override;

  private:
    CSettingsStore& m_profile;
};

}  // namespace zv
