#pragma once
#include "CDialogBase.h"

namespace zv {

// "Statistik gesamt": the number of records of seven tables, one line each, in alphabetical order.
class CDiaStatistikOver : public CDialogBase {
    Q_OBJECT
  public:
    explicit CDiaStatistikOver(const QString& databasePath, QWidget* parent = nullptr);

  protected:
    bool OnInitDialog() override;
    void OnHelpKey() override;

  private:
    QString m_databasePath;
};

}  // namespace zv
