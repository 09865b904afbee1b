#pragma once
#include "CKvMappingModel.h"
#include "CWizardPage.h"

class QTreeWidget;

namespace zv {

class CKvImportOption;
class CSettingsStore;

// Text import, page 3: which column of the file goes into which picture field ("Importdaten" on the left,
// the free fields on the right), and the import definition files that keep such a mapping.
class CDiaImportStep3 : public CWizardPage {
    Q_OBJECT
  public:
    CDiaImportStep3(CKvImportOption& settings, CSettingsStore& store, QWidget* parent);

    // Every picture field but the medium becomes free; then the columns of the file's first record show the
    // stored mapping.
    void FillFieldList();
    void FillColumnList();
    // The assignments into the settings' mapping, saved; 670 without one, a refusal beyond the table's size.
    bool StoreMapping();

    const CKvMappingModel& Model() const { return m_model; }

  protected:
    bool OnInitDialog() override;
    void OnCommand(int id) override;

  private:
    void OnAssign();
    void OnUnassign();
    void OnUnassignAll();
    void OnSaveDefinition();
    void OnLoadDefinition();
    // Both lists from the model, keeping the selected rows where they still are.
    void ShowModel();
    void Inform(const QString& text);

    CKvImportOption& m_settings;
    CSettingsStore& m_store;
    CKvMappingModel m_model;
    QTreeWidget* m_columns = nullptr;
    QTreeWidget* m_fields = nullptr;
};

}  // namespace zv
