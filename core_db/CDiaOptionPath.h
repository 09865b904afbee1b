#pragma once
#include "COptionPage.h"

namespace zv {

class CDataOptions;

// The two picture folders. Each folder is checked on OK (folder 2 only when folder 1 passed); a missing
// folder is created on request.
class CDiaOptionPath : public COptionPage {
    Q_OBJECT
  public:
    explicit CDiaOptionPath(QWidget* parent = nullptr);

  protected:
    bool OnInitDialog() override;
    void OnOK() override;
    void OnCommand(int id) override;

  private:
    bool CheckFolder(int editId);

    CDataOptions* m_options = nullptr;
};

}  // namespace zv
