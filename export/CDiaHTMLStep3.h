#pragma once
#include <array>

#include "CWizardPage.h"
#include "ZvBinary.h"

namespace zv {

class COptionHTML;
class CSettingsStore;

// Web gallery, page 3: background, text and link colours (each shown in its swatch) and the background
// image.
class CDiaHTMLStep3 : public CWizardPage {
    Q_OBJECT
  public:
    CDiaHTMLStep3(COptionHTML& option, CSettingsStore& store, QWidget* parent);

    // Always passes: the image path, trimmed, and the colours are saved.
    bool CheckAndSave();

  protected:
    bool OnInitDialog() override;
    void OnCommand(int id) override;

  private:
    enum { kBack, kText, kLink, kLinkOver, kColourCount };
    void ShowColours();

    COptionHTML& m_option;
    CSettingsStore& m_store;
    std::array<ColorRef, kColourCount> m_colours{};
};

}  // namespace zv
