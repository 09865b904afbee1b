/*
 * Stores the lines of print templates and keeps their field rows in step through CRecReportField:
 * copying or deleting a line does the same to its fields. The seeks choose PrimaryKey, KeyName or
 * KeyOrder themselves, so a caller need not set an index, but the recordset must be open.
 */
#include "CRecReportLine.h"

#include "CRecReportField.h"

namespace zv {

CRecReportLine::CRecReportLine(const QString& databasePath) : CRecordset(databasePath) {}

void CRecReportLine::DoFieldExchange(CFieldExchange& fx) {
    fx.Short("RPTL_NrReport", RPTL_NrReport);
    fx.Short("RPTL_NrLine", RPTL_NrLine);
    fx.Short("RPTL_PosLine", RPTL_PosLine);
    fx.Text("RPTL_Name", RPTL_Name);
}

int CRecReportLine::CopyLines(qint16 source, qint16 target) {
    CRecReportLine from(GetDefaultDBName());
    from.Open();
    CRecReportField fields(GetDefaultDBName());
    if (from.SeekFirstOfReport(source)) {
        // SeekFirstOfReport may stop on a later template, so the number is tested before the first
        // copy too.
        while (!from.IsEOF() && from.RPTL_NrReport == source) {
            AddNew();
            RPTL_NrReport = target;
            RPTL_NrLine = from.RPTL_NrLine;
            RPTL_PosLine = from.RPTL_PosLine;
            RPTL_Name = from.RPTL_Name;
            Update();
            fields.Open();
            fields.CopyLineFields(source, target, from.RPTL_NrLine);
            fields.Close();
            from.MoveNext();
        }
    }
    from.Close();
    return 1;
}

int CRecReportLine::DeleteAll() {
    return DeleteAllRows(EMessageHandling::OneMessage);
}

bool CRecReportLine::DeleteLineByName(qint16 report, const QString& name) {
    if (IsTableEmpty() || !SeekName(report, name)) {
        return false;
    }
    // The fields go before the line, and both deletes are committed together.
    CSqliteTransaction transaction(Database());
    CRecReportField fields(GetDefaultDBName());
    fields.Open();
    fields.DeleteLine(report, RPTL_NrLine);
    fields.Close();
    Delete();
    transaction.Commit();
    return true;
}

bool CRecReportLine::SeekLastOfReport(qint16 report) {
    SetCurrentIndex(QStringLiteral("PrimaryKey"));
    return Seek(QStringLiteral("<="), {report, 10000});
}

bool CRecReportLine::SeekName(qint16 report, const QString& name) {
    SetCurrentIndex(QStringLiteral("KeyName"));
    return Seek(QStringLiteral("="), {report, name});
}

bool CRecReportLine::SeekNr(qint16 report, qint16 line) {
    SetCurrentIndex(QStringLiteral("PrimaryKey"));
    return Seek(QStringLiteral("="), {report, line});
}

bool CRecReportLine::SeekFirstOfReport(qint16 report) {
    SetCurrentIndex(QStringLiteral("KeyOrder"));
    return Seek(QStringLiteral(">="), {report});
}

}  // namespace zv
