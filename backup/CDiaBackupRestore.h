#pragma once
#include "CDialogBase.h"

namespace zv {

class CSettingsStore;

// Backs the archive database up into a folder, restores it from a backup file there, opens the folder
// and keeps it as the default ("Backup"/"Drive" in the profile).
class CDiaBackupRestore : public CDialogBase {
    Q_OBJECT
  public:
    CDiaBackupRestore(const QString& databasePath, CSettingsStore& profile, QWidget* parent = nullptr);

    // 1 once a restore has replaced the database's content: windows showing its data must close.
    int IsRestored() const { return m_restored; }

  protected:
    bool OnInitDialog() override;
    void OnCommand(int id) override;
    void OnHelpKey() override;

  private:
    // Takes the folder text and checks it; false (the user told why) when no backup can go there.
    bool CheckFolder(QString* folder);
    void OnBackup();
    void OnRestore();
    void OnChooseFolder();
    void OnOpenFolder();
    void OnSaveDefault();
    void ShowError(const QString& caption, const QString& what);

    QString m_databasePath;
    CSettingsStore& m_profile;
    int m_restored = 0;
};

}  // namespace zv
