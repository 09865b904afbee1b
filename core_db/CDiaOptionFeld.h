#pragma once
#include "COptionPage.h"

namespace zv {

class CDataField;

// Input-field options: which fields of the picture window "Neu" empties. Edits the application's
// CDataField, bound by the constructor.
class CDiaOptionFeld : public COptionPage {
    Q_OBJECT
  public:
    explicit CDiaOptionFeld(QWidget* parent = nullptr);

  protected:
    bool OnInitDialog() override;
    void OnOK() override;

  private:
    CDataField* m_dataField = nullptr;
};

}  // namespace zv
