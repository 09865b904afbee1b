#pragma once
#include "CWizardPage.h"

namespace zv {

class COptionWeb;
class CSettingsStore;
class IPasswordVault;

// Web transfer wizard, page 4: the FTP server with its login and root folders, or the folders on a disk
// or network drive the gallery is copied into; the FTP settings saved to and loaded from ".zft" files.
class CDiaWebFtp : public CWizardPage {
    Q_OBJECT
  public:
    CDiaWebFtp(COptionWeb& web, CSettingsStore& store, IPasswordVault& vault, QWidget* parent);

    // The fields from the web settings; the password only while "Passwort speichern" is on.
    void LoadFromOptions();
    // Checks the fields of the chosen transfer (making missing folders after a question) and takes them
    // into the web settings, which are saved; false keeps the page.
    bool SaveSettings();

  protected:
    bool OnInitDialog() override;
    void OnCommand(int id) override;

  private:
    // Checks one folder root (empty passes) and makes its sub-folders; false when it did not pass.
    bool CheckRoot(int control, int questionId, bool withSqlImport);
    void Browse(int control);
    void SaveFile();
    void LoadFile();
    void Inform(int stringId);

    COptionWeb& m_web;
    CSettingsStore& m_store;
    IPasswordVault& m_vault;
};

}  // namespace zv
