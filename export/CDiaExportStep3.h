#pragma once
#include "CWizardPage.h"

class QListWidget;

namespace zv {

class CKvImportOption;
class CSettingsStore;

// Text export, page 3: the fields written, ticked in a list in field-number order, and the export
// definition files that keep such a choice.
class CDiaExportStep3 : public CWizardPage {
    Q_OBJECT
  public:
    CDiaExportStep3(CKvImportOption& settings, CSettingsStore& store, QWidget* parent);

    // Without a tick 715 keeps the page; else the ticked fields go into the field table in list order and
    // are saved.
    bool CheckAndSave();

  protected:
    bool OnInitDialog() override;
    void OnCommand(int id) override;

  private:
    void CheckAll(bool checked);
    void OnSaveDefinition();
    void OnLoadDefinition();
    void Inform(int textId);

    CKvImportOption& m_settings;
    CSettingsStore& m_store;
    QListWidget* m_fields = nullptr;
};

}  // namespace zv
