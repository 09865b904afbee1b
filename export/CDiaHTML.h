#pragma once
#include <QString>
#include <QtGlobal>
#include <vector>

#include "COptionHTML.h"
#include "CWizardFrame.h"

namespace zv {

class CDiaHTMLStep1;
class CDiaHTMLStep2;
class CDiaHTMLStep3;
class CDiaHTMLStep4;
class CDiaHTMLStep5;
class CSettingsStore;

// "Webgalerie erzeugen": the gallery folder, number and title, colours, images, then the run over the
// pictures given. The settings (section "HTML") are loaded at the start and saved whole each time a page
// is left with "Weiter  >".
class CDiaHTML : public CWizardFrame {
    Q_OBJECT
  public:
    CDiaHTML(const QString& databasePath, CSettingsStore& store, QWidget* parent = nullptr);
    ~CDiaHTML() override;

    // The pictures (record numbers) in the order of the window's rows.
    void SetPictureList(const std::vector<qint32>& pictures);
    const std::vector<qint32>& GetPictureList() const;
    // The templates come from "<folder>/HTML".
    void SetProgramFolder(const QString& folder);

    const COptionHTML& Option() const { return m_option; }
    CDiaHTMLStep1* Step1() const { return m_step1; }
    CDiaHTMLStep2* Step2() const { return m_step2; }
    CDiaHTMLStep3* Step3() const { return m_step3; }
    CDiaHTMLStep4* Step4() const { return m_step4; }
    CDiaHTMLStep5* Step5() const { return m_step5; }

  protected:
    bool LeavePage(int page) override;
    void RunWork() override;

  private:
    COptionHTML m_option;
    CDiaHTMLStep1* m_step1;
    CDiaHTMLStep2* m_step2;
    CDiaHTMLStep3* m_step3;
    CDiaHTMLStep4* m_step4;
    CDiaHTMLStep5* m_step5;
};

}  // namespace zv
