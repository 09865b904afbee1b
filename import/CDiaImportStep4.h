#pragma once
#include "CWizardPage.h"

namespace zv {

class CKvImportOption;
class CSettingsStore;

// Text import, page 4: what becomes of picture numbers the archive holds already, and the numbers of
// records that carry none.
class CDiaImportStep4 : public CWizardPage {
    Q_OBJECT
  public:
    CDiaImportStep4(CKvImportOption& settings, CSettingsStore& store, QWidget* parent);

    // The first number must be a whole number of 0 or more (668); then prefix, mode and number are saved.
    bool CheckAndSave();

  protected:
    bool OnInitDialog() override;

  private:
    CKvImportOption& m_settings;
    CSettingsStore& m_store;
};

}  // namespace zv
