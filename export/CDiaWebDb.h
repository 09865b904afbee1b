#pragma once
#include "CWizardPage.h"

namespace zv {

class COptionWeb;
class CSettingsStore;
class IPasswordVault;

// Web transfer wizard, page 3: whether the data sets are made and sent, and whether the keyword tree
// stands in for the content tree.
class CDiaWebDb : public CWizardPage {
    Q_OBJECT
  public:
    CDiaWebDb(COptionWeb& web, CSettingsStore& store, IPasswordVault& vault, QWidget* parent);

    // Takes both check boxes and saves the section "Web"; always true.
    bool SaveSettings();

  protected:
    bool OnInitDialog() override;

  private:
    void EnableControls();

    COptionWeb& m_web;
    CSettingsStore& m_store;
    IPasswordVault& m_vault;
};

}  // namespace zv
