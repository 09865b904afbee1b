/*
 * Writes a table template into the test archive: the report first, then each line, then that
 * line's fields, because lines and fields refer to the numbers given before them.
 */
#include "ReportArchive.h"

#include "COpReportTemplate.h"
#include "CRecReport.h"

namespace zv::test {

qint16 ReportArchiveTest::AddTableTemplate(
    const QString& name, const std::vector<std::vector<std::tuple<int, int, QString>>>& lines) {
    CRecReport reports(m_path);
    reports.Open();
    const qint16 report = reports.AddReport(name, 0);
    COpReportTemplate templates(m_path);
    int n = 0;
    for (const auto& fields : lines) {
        // Lines are named "Zeile 1", "Zeile 2" and so on, names the tests look up. A line with an
        // empty field list is still created.
        const qint16 line = templates.AddLine(report, QStringLiteral("Zeile %1").arg(++n));
        std::vector<CReportFieldRow> rows;
        for (const auto& [type, width, title] : fields) rows.push_back({type, width, title});
        templates.SaveLineFields(report, line, rows);
    }
    return report;
}

}  // namespace zv::test
