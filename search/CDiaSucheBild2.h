#pragma once
#include "CDialogBase.h"

namespace zv {

// Asks the picture-folder window for a picture number; any text that is not empty is accepted (the window
// looks the number up itself).
class CDiaSucheBild2 : public CDialogBase {
  public:
    explicit CDiaSucheBild2(QWidget* parent = nullptr);

    // Presets the number text before DoModal.
    void SetNumber(const QString& number) { m_number = number; }
    // After IDOK: the entered number.
    QString GetNumber() const { return m_number; }

  protected:
    bool OnInitDialog() override;
    void OnOK() override;

  private:
    QString m_number;
};

}  // namespace zv
