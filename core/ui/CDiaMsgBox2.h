#pragma once
#include "CDialogBase.h"

namespace zv {

// An information that the user can switch off with "Diese Meldung nicht mehr anzeigen."; keeping that
// choice is the caller's business.
class CDiaMsgBox2 : public CDialogBase {
    Q_OBJECT
  public:
    explicit CDiaMsgBox2(QWidget* parent = nullptr);

    // A text id other than 0 wins over a given text.
    void SetTextId(int id) { m_textId = id; }
    void SetText(const QString& text) { m_givenText = text; }
    // 1 when the box was ticked and closed with "Weiter"; Esc and the close box leave it 0.
    int GetDontShowAgain() const { return m_dontShowAgain; }
    QString ShownText() const;

    // Shows the box (or lets a test's message-box service answer it: IDOK, with kBoxTicked when ticked).
    int DoModal();

  protected:
    bool OnInitDialog() override;
    void OnOK() override;
    void OnHelpKey() override;
    QWidget* CreateCustomControl(const CControlTemplate& control, QWidget* parent) override;

  private:
    int m_dontShowAgain = 0;
    int m_textId = 0;
    QString m_givenText;
};

}  // namespace zv
