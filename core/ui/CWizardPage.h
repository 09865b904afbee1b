#pragma once
#include "CDialogBase.h"

namespace zv {

// One page of a wizard: a child dialog from its own template, laid into the wizard frame. F1 on the page
// asks for the page's help topic; Esc and Return are the frame's (a page never ends itself).
class CWizardPage : public CDialogBase {
    Q_OBJECT
  public:
    CWizardPage(const QString& templateName, int helpTopic, QWidget* parent);

    int HelpTopic() const { return m_helpTopic; }

    // Tell the wizard that the page's work runs (it then takes no input) or has ended, and that the
    // wizard may close (UM_WIZARD_PAGE_BUSY, UM_WIZARD_CLOSE).
    void ReportBusy(bool busy);
    void ReportDone();

  protected:
    void OnOK() override;
    void OnCancel() override;
    void OnHelpKey() override;

  private:
    int m_helpTopic;
};

}  // namespace zv
