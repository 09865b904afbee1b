#pragma once
#include "CDialogBase.h"

namespace zv {

// Asks which pictures the text export writes: the marked rows (0) or all rows (1).
class CDiaExportType : public CDialogBase {
    Q_OBJECT
  public:
    enum : int { kMarked = 0, kAll = 1 };

    explicit CDiaExportType(QWidget* parent = nullptr);

    // -1 before the dialog ran.
    int GetSelection() const { return m_selection; }

  protected:
    bool OnInitDialog() override;
    void OnOK() override;
    void OnHelpKey() override;

  private:
    int m_selection = -1;
};

}  // namespace zv
