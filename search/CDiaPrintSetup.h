#pragma once
#include "CDialogBase.h"

class QComboBox;

namespace zv {

class CAppData;

// "Ausdruck vorbereiten": the report template and the title and subtitle of one print. The template last
// confirmed is remembered in the profile ("Misc"/"PrnTemplate"). Choosing a template shows its own title
// and subtitle. OK without any template says so and ends without one (nothing is printed).
class CDiaPrintSetup : public CDialogBase {
    Q_OBJECT
  public:
    explicit CDiaPrintSetup(CAppData& appData, QWidget* parent = nullptr);

    // Empty: nothing is to be printed.
    const QString& GetTemplateName() const { return m_templateName; }
    const QString& GetTitle() const { return m_title; }
    const QString& GetSubtitle() const { return m_subtitle; }

  protected:
    bool OnInitDialog() override;
    void OnOK() override;
    void OnCommand(int id) override;
    void OnHelpKey() override;

  private:
    QComboBox* Templates() const;
    void FillTemplates();
    void OnTemplateChosen();

    CAppData& m_appData;
    QString m_templateName;
    QString m_title;
    QString m_subtitle;
};

}  // namespace zv
