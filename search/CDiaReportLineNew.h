#pragma once
#include "CDialogBase.h"

namespace zv {

// "Zeile neu/umbenennen": names a new line of a template, or gives a line a new name (rename mode when an
// old name is set). The line is written on OK.
class CDiaReportLineNew : public CDialogBase {
    Q_OBJECT
  public:
    explicit CDiaReportLineNew(const QString& databasePath, QWidget* parent = nullptr);

    void SetReportNumber(qint16 report) { m_report = report; }
    void SetOldName(const QString& name) { m_oldName = name; }
    const QString& GetName() const { return m_name; }

  protected:
    bool OnInitDialog() override;
    void OnOK() override;
    void OnHelpKey() override;

  private:
    QString m_databasePath;
    qint16 m_report = 0;
    QString m_oldName;
    QString m_name;
};

}  // namespace zv
