#pragma once
#include "CDialogBase.h"

namespace zv {

// A yes/no question that the user can stop being asked ("Nicht mehr fragen.").
class CDiaMsgBoxYesNo : public CDialogBase {
    Q_OBJECT
  public:
    explicit CDiaMsgBoxYesNo(QWidget* parent = nullptr);

    void SetText(const QString& text) { m_text = text; }
    // 1 when the box was ticked and the question answered with "Ja" or "Nein"; Esc leaves it 0.
    int GetDontAskAgain() const { return m_dontAskAgain; }

    // IDOK for "Ja", IDCANCEL for "Nein", Esc and the close box. A test's message-box service may answer
    // for the user: IDOK or IDCANCEL, with kBoxTicked when ticked.
    int DoModal();

    // Esc and the close box: closed without taking the check box.
    void reject() override;

  protected:
    bool OnInitDialog() override;
    void OnOK() override;
    void OnCancel() override;
    void OnHelpKey() override;
    QWidget* CreateCustomControl(const CControlTemplate& control, QWidget* parent) override;

  private:
    QString m_text;
    int m_dontAskAgain = 0;
};

}  // namespace zv
