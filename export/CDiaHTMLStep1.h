#pragma once
#include "CWizardPage.h"

namespace zv {

class COptionHTML;
class CSettingsStore;

// Web gallery, page 1: the gallery folder.
class CDiaHTMLStep1 : public CWizardPage {
    Q_OBJECT
  public:
    CDiaHTMLStep1(COptionHTML& option, CSettingsStore& store, QWidget* parent);

    // An invalid folder (611) or No to making a missing one (612) keeps the page; else the folder and
    // all the settings are saved.
    bool CheckAndSave();

  protected:
    bool OnInitDialog() override;
    void OnCommand(int id) override;

  private:
    COptionHTML& m_option;
    CSettingsStore& m_store;
};

}  // namespace zv
