#pragma once
#include <QtGlobal>
#include <vector>

#include "CWizardFrame.h"

namespace zv {

class CDiaExportStep1;
class CDiaExportStep2;
class CDiaExportStep3;
class CDiaExportStep4;
class CKvImportOption;
class CSettingsStore;

// The text export wizard: the file, the delimiters, the fields, then the run over the pictures given.
// Each page saves the export settings when it is left with "Weiter  >". Returns OK after the run, Cancel
// when the user gave up before it.
class CDiaExport : public CWizardFrame {
    Q_OBJECT
  public:
    CDiaExport(const QString& databasePath, CKvImportOption& settings, CSettingsStore& store,
               QWidget* parent = nullptr);
    ~CDiaExport() override;

    // The pictures (record numbers) in the order of the window's rows.
    void SetPictureList(const std::vector<qint32>& pictures);

    CDiaExportStep1* Step1() const { return m_step1; }
    CDiaExportStep2* Step2() const { return m_step2; }
    CDiaExportStep3* Step3() const { return m_step3; }
    CDiaExportStep4* Step4() const { return m_step4; }

  protected:
    bool LeavePage(int page) override;
    void RunWork() override;

  private:
    CDiaExportStep1* m_step1;
    CDiaExportStep2* m_step2;
    CDiaExportStep3* m_step3;
    CDiaExportStep4* m_step4;
};

}  // namespace zv
