#pragma once
#include "CWizardPage.h"

namespace zv {

class CKvImportOption;
class CSettingsStore;

// Text export, page 2: field and keyword delimiters, text qualifier, name line and the treatment of line
// breaks.
class CDiaExportStep2 : public CWizardPage {
    Q_OBJECT
  public:
    CDiaExportStep2(CKvImportOption& settings, CSettingsStore& store, QWidget* parent);

    // Checks the choices (660, 673, 674, 675) and saves them.
    bool CheckAndSave();

  protected:
    bool OnInitDialog() override;

  private:
    void EnableControls();

    CKvImportOption& m_settings;
    CSettingsStore& m_store;
};

}  // namespace zv
