#pragma once
#include "CDialogBase.h"

namespace zv {

// Base of the modeless progress windows. The operation drives everything: it creates and shows the
// window, sets bars and texts, pumps messages between items, polls the cancel flag and destroys the
// window; the window never closes itself.
//
// While shown the window blocks input to every other window, so that nothing pumped during the run can
// start a second run or close the window that started it.
class CProgressWindow : public CDialogBase {
    Q_OBJECT
  public:
    // Creates the window, centres it over its parent (or the main window) and shows it.
    void ShowCentered();

    // 1 once the user asked to cancel (only windows with a cancel button); never cleared.
    int IsCancelled() const { return m_cancelled; }

  protected:
    // cancelButtonId 0: the window cannot be cancelled, and Esc and the close box do nothing.
    CProgressWindow(const QString& templateName, int cancelButtonId, QWidget* parent);

    void OnOK() override {}
    void OnCancel() override;
    void OnCommand(int id) override;
    void OnHelpKey() override;
    void ClearCancelled() { m_cancelled = 0; }

  private:
    int m_cancelButtonId;
    int m_cancelled = 0;
};

}  // namespace zv
