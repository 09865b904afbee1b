#pragma once
#include "CRecordset.h"

namespace zv {

// "Tbl_ReportLine": the lines of a print template; line numbers stay below 10000.
class CRecReportLine : public CRecordset {
  public:
    explicit CRecReportLine(const QString& databasePath);

    QString GetDefaultSQL() const override { return QStringLiteral("[Tbl_ReportLine]"); }

    // Copies every line of template source, with its fields, to template target. Returns 1.
    int CopyLines(qint16 source, qint16 target);
    int DeleteAll();
    // Deletes the named line of the template and its fields; false when there is no such line.
    bool DeleteLineByName(qint16 report, const QString& name);
    // The template's line with the highest number; the caller checks RPTL_NrReport, because a
    // template without lines reaches a lower template's line (or fails).
    bool SeekLastOfReport(qint16 report);
    bool SeekName(qint16 report, const QString& name);
    bool SeekNr(qint16 report, qint16 line);
    // The template's first line in printed order (or a later template's; the caller checks).
    bool SeekFirstOfReport(qint16 report);

    qint16 RPTL_NrReport = 0;
    qint16 RPTL_NrLine = 0;
    qint16 RPTL_PosLine = 0;
    QString RPTL_Name;

  protected:
    void DoFieldExchange(CFieldExchange& fx) override;
};

}  // namespace zv
