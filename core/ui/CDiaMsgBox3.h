#pragma once
#include "CDialogBase.h"

namespace zv {

// A modeless one-line notice shown while a long step runs (for example "Suche wird vorbereitet...").
// The caller creates it, shows it centred, runs the step and destroys it.
class CDiaMsgBox3 : public CDialogBase {
    Q_OBJECT
  public:
    explicit CDiaMsgBox3(int textId);

    // Creates the window, centres it over the main window and shows it.
    void ShowCentered();

  protected:
    bool OnInitDialog() override;
    // The notice has no buttons and stays until the caller removes it.
    void OnOK() override {}
    void OnCancel() override {}

  private:
    int m_textId;
};

}  // namespace zv
