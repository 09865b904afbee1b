#pragma once
#include "CWizardPage.h"

namespace zv {

class CImageOptionControls;
class COptionWebImage;
class CSettingsStore;

// Web transfer wizard, page 1 (thumbnails, always 175 pixels: no size controls) or page 2 (detail
// images): whether the images are made and sent, and how (watermark, sharpening, compression, size).
class CDiaWebImage : public CWizardPage {
    Q_OBJECT
  public:
    enum Kind { kThumbnails = 0, kDetailImages = 1 };

    CDiaWebImage(int kind, COptionWebImage& options, CSettingsStore& store, QWidget* parent);

    // The checks of "Weiter  >" in this page's order; when they pass the options are taken and saved.
    bool SaveSettings();

  protected:
    bool OnInitDialog() override;

  private:
    void EnableControls();

    int m_kind;
    COptionWebImage& m_options;
    CSettingsStore& m_store;
    CImageOptionControls* m_controls = nullptr;
};

}  // namespace zv
