#pragma once
#include "CKvImportOption.h"
#include "CWizardPage.h"

namespace zv {

class CSettingsStore;

// Text import, page 2: field and keyword delimiters, text qualifier, line-break sign and name line, with a
// preview of the file's first records as the current choices split them.
class CDiaImportStep2 : public CWizardPage {
    Q_OBJECT
  public:
    CDiaImportStep2(CKvImportOption& settings, CSettingsStore& store, QWidget* parent);

    // Refills the preview from the settings' file and the page's current choices.
    void FillPreview();
    // Checks the choices (660, 673, 674, 675) and saves them.
    bool CheckAndSave();

  protected:
    bool OnInitDialog() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    // The settings with the page's current choices.
    CKvImportOption Choices() const;
    void EnableOwnEdits();

    CKvImportOption& m_settings;
    CSettingsStore& m_store;
};

}  // namespace zv
