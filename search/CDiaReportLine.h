#pragma once
#include "CDialogBase.h"

class QTreeWidget;

namespace zv {

// "Zeile bearbeiten": the data fields of one template line. Fields are added, changed, moved and deleted in
// the list; OK writes them all (starts from their widths), Cancel writes nothing.
class CDiaReportLine : public CDialogBase {
    Q_OBJECT
  public:
    explicit CDiaReportLine(const QString& databasePath, QWidget* parent = nullptr);

    // Finds the line by its template and name.
    void SetLine(qint16 report, const QString& lineName);

    void OnNew();
    void OnEdit();
    void OnMove(int step);
    void OnDelete();

  protected:
    bool OnInitDialog() override;
    void OnOK() override;
    void OnCommand(int id) override;
    void OnHelpKey() override;

  private:
    QTreeWidget* List() const;
    // The selected row, or -1 after the message asking for one.
    int SelectedOrWarn();
    void SetRow(int row, int type, int width, const QString& title);
    // Field and width columns as wide as their titles and texts.
    void FitColumns();

    QString m_databasePath;
    qint16 m_report = 0;
    qint16 m_line = -1;
    QString m_lineName;
};

}  // namespace zv
