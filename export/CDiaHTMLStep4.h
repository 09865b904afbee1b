#pragma once
#include "CWizardPage.h"

namespace zv {

class CImageOptionControls;
class COptionHTML;
class CSettingsStore;

// Web gallery, page 4: whether images are made (only missing ones or all), and their watermark,
// sharpening and JPEG quality.
class CDiaHTMLStep4 : public CWizardPage {
    Q_OBJECT
  public:
    CDiaHTMLStep4(COptionHTML& option, CSettingsStore& store, QWidget* parent);

    // Values in use only: transparency (955, ends the check), the unsharp values in the user-defined
    // mode (1104, 1105, threshold), quality (958); on success the settings are saved.
    bool CheckAndSave();

  protected:
    bool OnInitDialog() override;

  private:
    void EnableControls();

    COptionHTML& m_option;
    CSettingsStore& m_store;
    CImageOptionControls* m_imageOptions = nullptr;
};

}  // namespace zv
