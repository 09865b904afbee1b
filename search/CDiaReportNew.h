#pragma once
#include "CDialogBase.h"

namespace zv {

// "Berichtvorlage neu/umbenennen": the name and type of a new template, or a new name for the template whose
// number is set (rename mode). The template is written on OK.
class CDiaReportNew : public CDialogBase {
    Q_OBJECT
  public:
    explicit CDiaReportNew(const QString& databasePath, QWidget* parent = nullptr);

    void SetReportNumber(qint16 report) { m_report = report; }
    // After OK: the new template's number in new mode.
    qint16 GetReportNumber() const { return m_report; }
    const QString& GetName() const { return m_name; }
    int GetType() const { return m_type; }

  protected:
    bool OnInitDialog() override;
    void OnOK() override;
    void OnHelpKey() override;

  private:
    QString m_databasePath;
    qint16 m_report = 0;
    QString m_oldName;
    QString m_name;
    int m_type = 0;
};

// "Berichtsvorlage kopieren": the name of a copy; refused empty or when a template has it.
class CDiaReportCopy : public CDialogBase {
    Q_OBJECT
  public:
    explicit CDiaReportCopy(const QString& databasePath, QWidget* parent = nullptr);

    const QString& GetNewName() const { return m_newName; }

  protected:
    void OnOK() override;
    void OnHelpKey() override;

  private:
    QString m_databasePath;
    QString m_newName;
};

}  // namespace zv
