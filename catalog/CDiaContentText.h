#pragma once
#include "CDialogBase.h"

namespace zv {

// Asks for the label of a text entry (at most 50 characters; may be empty).
class CDiaContentText : public CDialogBase {
  public:
    explicit CDiaContentText(QWidget* parent = nullptr);

    const QString& GetText() const { return m_text; }

  protected:
    bool OnInitDialog() override;
    void OnOK() override;
    void OnHelpKey() override;

  private:
    QString m_text;
};

}  // namespace zv
