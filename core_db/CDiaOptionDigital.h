#pragma once
#include "COptionPage.h"

namespace zv {

class COptionDigital;

// Digital-picture options: what the import and the image editing determine by themselves, and what
// happens to a picture's image file when the picture is deleted.
class CDiaOptionDigital : public COptionPage {
    Q_OBJECT
  public:
    explicit CDiaOptionDigital(QWidget* parent = nullptr);
    void SetOption(COptionDigital* option) { m_option = option; }

  protected:
    bool OnInitDialog() override;
    void OnOK() override;

  private:
    COptionDigital* m_option = nullptr;
};

}  // namespace zv
