#pragma once
#include "CRecordset.h"

namespace zv {

// "Tbl_ReportField": the fields of a template line.
class CRecReportField : public CRecordset {
  public:
    explicit CRecReportField(const QString& databasePath);

    QString GetDefaultSQL() const override { return QStringLiteral("[Tbl_ReportField]"); }

    // Copies the fields of line of template source to the same line of template target. Returns 1.
    int CopyLineFields(qint16 source, qint16 target, qint16 line);
    int DeleteAll();
    // Deletes the fields of the line; false when it has none.
    bool DeleteLine(qint16 report, qint16 line);
    // True when positioned on the first field of the line.
    bool SeekFirstOfLine(qint16 report, qint16 line);

    qint16 RPTF_NrReport = 0;
    qint16 RPTF_NrLine = 0;
    qint16 RPTF_NrField = 0;
    QString RPTF_RowTitle;
    qint16 RPTF_Start = 0;
    qint16 RPTF_Width = 0;
    qint16 RPTF_NrFieldTyp = 0;

  protected:
    void DoFieldExchange(CFieldExchange& fx) override;
};

}  // namespace zv
