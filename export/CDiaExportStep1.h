#pragma once
#include "CWizardPage.h"

namespace zv {

class CKvImportOption;
class CSettingsStore;

// Text export, page 1: the file written.
class CDiaExportStep1 : public CWizardPage {
    Q_OBJECT
  public:
    CDiaExportStep1(CKvImportOption& settings, CSettingsStore& store, QWidget* parent);

    // An empty name (656) keeps the page, and so does anything but Yes to replacing a file that exists
    // (716); else the name is saved.
    bool CheckAndSave();

  protected:
    bool OnInitDialog() override;
    void OnCommand(int id) override;

  private:
    CKvImportOption& m_settings;
    CSettingsStore& m_store;
};

}  // namespace zv
