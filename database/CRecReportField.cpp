/*
 * Copies and deletes the field rows of a template line in Tbl_ReportField. SeekFirstOfLine puts
 * the recordset on a line's first row in KeyOrder, and CopyLineFields and DeleteLine then go
 * forward until the template or line number changes. The recordset must be open before any of them
 * is called.
 */
#include "CRecReportField.h"

namespace zv {

CRecReportField::CRecReportField(const QString& databasePath) : CRecordset(databasePath) {}

void CRecReportField::DoFieldExchange(CFieldExchange& fx) {
    fx.Short("RPTF_NrReport", RPTF_NrReport);
    fx.Short("RPTF_NrLine", RPTF_NrLine);
    fx.Short("RPTF_NrField", RPTF_NrField);
    fx.Text("RPTF_RowTitle", RPTF_RowTitle);
    fx.Short("RPTF_Start", RPTF_Start);
    fx.Short("RPTF_Width", RPTF_Width);
    fx.Short("RPTF_NrFieldTyp", RPTF_NrFieldTyp);
}

int CRecReportField::CopyLineFields(qint16 source, qint16 target, qint16 line) {
    // A second recordset walks the source rows, so AddNew and Update here do not move the reading
    // position.
    CRecReportField from(GetDefaultDBName());
    from.Open();
    if (!from.IsTableEmpty() && from.SeekFirstOfLine(source, line)) {
        while (!from.IsEOF() && from.RPTF_NrReport == source && from.RPTF_NrLine == line) {
            AddNew();
            RPTF_NrReport = target;
            RPTF_NrLine = line;
            RPTF_NrField = from.RPTF_NrField;
            RPTF_RowTitle = from.RPTF_RowTitle;
            RPTF_Start = from.RPTF_Start;
            RPTF_Width = from.RPTF_Width;
            RPTF_NrFieldTyp = from.RPTF_NrFieldTyp;
            Update();
            from.MoveNext();
        }
    }
    from.Close();
    return 1;
}

int CRecReportField::DeleteAll() {
    return DeleteAllRows(EMessageHandling::OneMessage);
}

bool CRecReportField::DeleteLine(qint16 report, qint16 line) {
    if (!SeekFirstOfLine(report, line)) {
        return false;
    }
    DeleteRowsWhile([&] { return RPTF_NrReport == report && RPTF_NrLine == line; }, {}, std::nullopt);
    return true;
}

bool CRecReportField::SeekFirstOfLine(qint16 report, qint16 line) {
    SetCurrentIndex(QStringLiteral("KeyOrder"));
    // The >= seek lands on a later line's row when this line has none, so both numbers are
    // compared again.
    return Seek(QStringLiteral(">="), {report, line}) && RPTF_NrReport == report && RPTF_NrLine == line;
}

}  // namespace zv
