#pragma once
#include <array>

#include "CDialogBase.h"
#include "COpReportTemplate.h"

class QListWidget;

namespace zv {

// "Berichtvorlage bearbeiten": the texts, fonts, separator, thumbnails and pictures per row of one report
// template and, for a table, its lines. New, renamed and deleted lines are written at once; the template's
// columns and the order of its lines on OK.
class CDiaReportWork : public CDialogBase {
    Q_OBJECT
  public:
    explicit CDiaReportWork(const QString& databasePath, QWidget* parent = nullptr);

    void SetReportNumber(qint16 report) { m_report = report; }

    void OnNewLine();
    void OnRenameLine();
    void OnDeleteLine();
    void OnEditLine();
    void OnMoveLine(int step);
    void OnFont(EReportFont font);

  protected:
    bool OnInitDialog() override;
    void OnOK() override;
    void OnCommand(int id) override;
    void OnHelpKey() override;

  private:
    QListWidget* Lines() const;
    // The selected line's name, or nothing after the message asking for one.
    std::optional<QString> SelectedOrWarn();

    QString m_databasePath;
    qint16 m_report = 0;
    int m_type = 0;
    std::array<LogFontData, 6> m_fonts;
};

}  // namespace zv
