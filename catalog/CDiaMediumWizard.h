#pragma once
#include "CDialogBase.h"

namespace zv {

// The set-up of a first storage medium: a path (the home folder at start) and a name. "Weiter" adds
// the medium as entered, numbered after the highest (1 in an empty table); no duplicate check.
class CDiaMediumWizard : public CDialogBase {
    Q_OBJECT
  public:
    explicit CDiaMediumWizard(const QString& databasePath, QWidget* parent = nullptr);

  protected:
    bool OnInitDialog() override;
    void OnOK() override;
    void OnCommand(int id) override;
    void OnHelpKey() override;

  private:
    QString m_databasePath;
};

}  // namespace zv
