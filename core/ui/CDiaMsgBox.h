#pragma once
#include "CDialogBase.h"

namespace zv {

// A question for a series of items: "Ja", "Nein", "Ja alle", "Nein alle". The caller keeps the answer
// across its series and stops asking after one of the answers for all.
class CDiaMsgBox : public CDialogBase {
    Q_OBJECT
  public:
    enum Answer : short { kNone = 0, kYes = 1, kYesAll = 2, kNo = 3, kNoAll = 4 };

    explicit CDiaMsgBox(QWidget* parent = nullptr);

    void SetText(const QString& text) { m_text = text; }
    // 1 Ja, 2 Ja alle, 3 Nein, 4 Nein alle; 0 after Esc or the close box.
    short GetAnswer() const { return m_answer; }

    // Shows the box (or lets a test's message-box service answer it); every way out ends as IDCANCEL.
    int DoModal();

  protected:
    bool OnInitDialog() override;
    void OnCommand(int id) override;
    void OnHelpKey() override;
    QWidget* CreateCustomControl(const CControlTemplate& control, QWidget* parent) override;

  private:
    QString m_text;
    short m_answer = kNone;
};

}  // namespace zv
