#pragma once
#include "CWizardPage.h"

namespace zv {

class CKvImportOption;
class CSettingsStore;

// Text import, page 5: the storage medium the imported pictures are given, if any.
class CDiaImportStep45 : public CWizardPage {
    Q_OBJECT
  public:
    CDiaImportStep45(CKvImportOption& settings, CSettingsStore& store, QWidget* parent);

    // Saves the switch and the chosen medium (0 for " Kein Bildmedium"); always accepts.
    bool CheckAndSave();

  protected:
    bool OnInitDialog() override;

  private:
    void EnableMedium();

    CKvImportOption& m_settings;
    CSettingsStore& m_store;
};

}  // namespace zv
