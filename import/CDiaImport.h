#pragma once
#include <functional>
#include <memory>

#include "CWizardFrame.h"
#include "ITextImportRun.h"

namespace zv {

class CDiaImportStep1;
class CDiaImportStep2;
class CDiaImportStep3;
class CDiaImportStep4;
class CDiaImportStep45;
class CDiaImportStep5;
class CKvImportOption;
class COptionBildNr;
class CSettingsStore;

// The text import wizard: the file, the delimiters with a preview, the column mapping, the picture
// numbers, the medium, then the run. Each page saves the import settings when it is left with
// "Weiter  >". Returns OK after a run that read the file (also a cancelled one), Cancel otherwise.
class CDiaImport : public CWizardFrame {
    Q_OBJECT
  public:
    // Makes the run over the saved settings and the picture-number options.
    using RunFactory =
        std::function<std::unique_ptr<ITextImportRun>(const CKvImportOption&, const COptionBildNr&)>;

    CDiaImport(CKvImportOption& settings, CSettingsStore& store, RunFactory makeRun,
               QWidget* parent = nullptr);
    ~CDiaImport() override;

    void SetOptionBildNr(const COptionBildNr* option) { m_optionBildNr = option; }

    CDiaImportStep1* Step1() const { return m_step1; }
    CDiaImportStep2* Step2() const { return m_step2; }
    CDiaImportStep3* Step3() const { return m_step3; }
    CDiaImportStep4* Step4() const { return m_step4; }
    CDiaImportStep45* Step45() const { return m_step45; }
    CDiaImportStep5* Step5() const { return m_step5; }

  protected:
    bool LeavePage(int page) override;
    void EnterPage(int page) override;
    void RunWork() override;

  private:
    void Inform(const QString& text, unsigned icon);

    CKvImportOption& m_settings;
    RunFactory m_makeRun;
    const COptionBildNr* m_optionBildNr = nullptr;
    CDiaImportStep1* m_step1;
    CDiaImportStep2* m_step2;
    CDiaImportStep3* m_step3;
    CDiaImportStep4* m_step4;
    CDiaImportStep45* m_step45;
    CDiaImportStep5* m_step5;
};

}  // namespace zv
