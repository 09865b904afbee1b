#pragma once
#include "COptionPage.h"

namespace zv {

class COptionMisc;

// General options: place names shown as country and state, the external image program, loading the
// whole picture list, and the question about changed window sizes at program end.
class CDiaOptionMisc : public COptionPage {
    Q_OBJECT
  public:
    explicit CDiaOptionMisc(QWidget* parent = nullptr);
    void SetOption(COptionMisc* option) { m_option = option; }

  protected:
    bool OnInitDialog() override;
    void OnOK() override;
    void OnCommand(int id) override;

  private:
    COptionMisc* m_option = nullptr;
};

}  // namespace zv
