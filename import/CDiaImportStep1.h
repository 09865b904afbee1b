#pragma once
#include "CWizardPage.h"

namespace zv {

class CKvImportOption;
class CSettingsStore;

// Text import, page 1: the text file to read.
class CDiaImportStep1 : public CWizardPage {
    Q_OBJECT
  public:
    CDiaImportStep1(CKvImportOption& settings, CSettingsStore& store, QWidget* parent);

    // An empty name (656) or a missing file (657) keeps the page; else the name is saved.
    bool CheckAndSave();

  protected:
    bool OnInitDialog() override;
    void OnCommand(int id) override;

  private:
    CKvImportOption& m_settings;
    CSettingsStore& m_store;
};

}  // namespace zv
