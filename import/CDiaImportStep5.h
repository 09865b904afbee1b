#pragma once
#include "CWizardPage.h"
#include "ITextImportRun.h"

namespace zv {

// Text import, page 6: the run with its three counters, a progress bar and a Cancel of its own that ends
// the run after the current record.
class CDiaImportStep5 : public CWizardPage {
    Q_OBJECT
  public:
    explicit CDiaImportStep5(QWidget* parent);

    // Runs run, showing its counters, and returns its result; the wizard takes no input meanwhile.
    int RunImport(ITextImportRun& run);

  protected:
    bool OnInitDialog() override;
    void OnCommand(int id) override;

  private:
    void ShowCounters(const ITextImportRun::CCounters& counters);

    bool m_cancelled = false;
};

}  // namespace zv
