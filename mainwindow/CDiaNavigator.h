#pragma once
#include "CDialogBase.h"

namespace zv {

class CSettingsNavigator;
class CSettingsStore;

// "Navigator": asks at start which operation the user begins with and whether to ask again at the next
// start. OK stores both in the navigator settings; the main frame then starts the chosen operation.
class CDiaNavigator : public CDialogBase {
    Q_OBJECT
  public:
    // The operations in the order of the radio buttons.
    enum Operation {
        kImportPhotos = 0,
        kQuickSearch = 1,
        kPictureData = 2,
        kLightTable = 3,
        kKeywords = 4,
        kSaveWindowPlacements = 5,
    };

    CDiaNavigator(CSettingsNavigator& settings, CSettingsStore& store);

    // After OK: the chosen operation.
    int GetOperation() const { return m_operation; }

  protected:
    bool OnInitDialog() override;
    void OnOK() override;
    void OnHelpKey() override;

  private:
    CSettingsNavigator& m_settings;
    CSettingsStore& m_store;
    int m_operation = 0;
};

}  // namespace zv
