#pragma once
#include "CDialogBase.h"

namespace zv {

// Asks for a line of text from which the caller makes keywords; the text may be empty.
class CDiaKeyText : public CDialogBase {
  public:
    explicit CDiaKeyText(QWidget* parent = nullptr);

    const QString& GetText() const { return m_text; }

  protected:
    bool OnInitDialog() override;
    void OnOK() override;

  private:
    QString m_text;
};

}  // namespace zv
