#pragma once
#include "CDialogBase.h"

namespace zv {

class COptionThumb;
class CSettingsStore;

// "Vorschaubilder aktivieren": switches thumbnails on and chooses their folder. "Weiter" checks the
// folder (creating it when the user agrees) and saves the thumbnail settings.
class CDiaThumbWizard : public CDialogBase {
    Q_OBJECT
  public:
    CDiaThumbWizard(CSettingsStore& store, QWidget* parent = nullptr);

    void SetThumbOptions(COptionThumb* options) { m_options = options; }
    void SetHideDontShowAgain(bool hide) { m_hideDontShowAgain = hide; }

    // The folder check of "Weiter": true when it passes (unticked passes at once).
    bool Validate();

  protected:
    bool OnInitDialog() override;
    void OnOK() override;
    void OnCommand(int id) override;
    void OnHelpKey() override;

  private:
    void EnableControls();
    void Fail(int stringId);
    void Apply();

    CSettingsStore& m_store;
    COptionThumb* m_options = nullptr;
    bool m_hideDontShowAgain = false;
};

}  // namespace zv
