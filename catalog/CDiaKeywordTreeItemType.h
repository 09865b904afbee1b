#pragma once
#include "CDialogBase.h"

namespace zv {

// Asks whether a new tree entry is a keyword (0) or a text entry (1).
class CDiaKeywordTreeItemType : public CDialogBase {
  public:
    explicit CDiaKeywordTreeItemType(QWidget* parent = nullptr);

    int GetKind() const { return m_kind; }

  protected:
    bool OnInitDialog() override;
    void OnOK() override;
    void OnHelpKey() override;

  private:
    int m_kind = 0;
};

}  // namespace zv
