#pragma once
#include "CDialogBase.h"
#include "CKeywordStatistics.h"

namespace zv {

// "Statistik Stichwortzuordnungen": every keyword with the number of its pictures, sorted by a click on a
// column header; "Löschen" deletes the selected keyword with its links.
class CDiaStatistikStichwort : public CDialogBase {
    Q_OBJECT
  public:
    explicit CDiaStatistikStichwort(const QString& databasePath, QWidget* parent = nullptr);

  protected:
    bool OnInitDialog() override;
    void OnCommand(int id) override;
    void OnHelpKey() override;

  private:
    void FillList();
    void OnHeaderClicked(int column);
    void OnDelete();

    QString m_databasePath;
    CKeywordStatistics m_statistics;
};

}  // namespace zv
