#pragma once
#include "CWizardPage.h"

namespace zv {

class COptionHTML;
class CSettingsStore;

// Web gallery, page 2: the gallery's number (1 to 999, it names the page files), title and notice.
class CDiaHTMLStep2 : public CWizardPage {
    Q_OBJECT
  public:
    CDiaHTMLStep2(COptionHTML& option, CSettingsStore& store, QWidget* parent);

    // A number that is no whole number or lies outside 1 to 999 keeps the page; else all is saved.
    bool CheckAndSave();

  protected:
    bool OnInitDialog() override;

  private:
    COptionHTML& m_option;
    CSettingsStore& m_store;
};

}  // namespace zv
