#pragma once
#include "COptionPage.h"

namespace zv {

class COptionBildNr;

// Picture-number options: leading zeros, the padded length (5 to 20) and the increment after "Neu".
class CDiaOptionBildNr : public COptionPage {
    Q_OBJECT
  public:
    explicit CDiaOptionBildNr(QWidget* parent = nullptr);
    void SetOption(COptionBildNr* option) { m_option = option; }

  protected:
    bool OnInitDialog() override;
    void OnOK() override;

  private:
    void EnableLength();

    COptionBildNr* m_option = nullptr;
};

}  // namespace zv
