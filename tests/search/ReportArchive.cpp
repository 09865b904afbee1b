#include "ReportArchive.h"

#include "ArchiveFixture.h"
#include "CConnectionRegistry.h"
#include "COpReportTemplate.h"
#include "CRecReport.h"
#include "CSqliteStatement.h"

namespace zv::test {

ReportArchiveTest::ReportArchiveTest() : m_scope(appData) {}

void ReportArchiveTest::SetUp() {
    appData.Load();
    m_path = NewArchive(QStringLiteral("reports.db"));
    appData.SetDatabasePath(m_path);
    m_db = CConnectionRegistry::ForPath(m_path);
}

void ReportArchiveTest::Exec(const QString& sql, const QVariantList& values) {
    CSqliteStatement statement = m_db->Prepare(sql);
    for (int i = 0; i < values.size(); ++i) statement.Bind(i + 1, values[i]);
    statement.Execute();
}

QString ReportArchiveTest::Text(const QString& sql, const QVariantList& values) {
    CSqliteStatement statement = m_db->Prepare(sql);
    for (int i = 0; i < values.size(); ++i) statement.Bind(i + 1, values[i]);
    return statement.Step() ? statement.ColumnText(0) : QStringLiteral("<none>");
}

QString ReportArchiveTest::Rows(const QString& sql, const QVariantList& values) {
    CSqliteStatement statement = m_db->Prepare(sql);
    for (int i = 0; i < values.size(); ++i) statement.Bind(i + 1, values[i]);
    QStringList rows;
    while (statement.Step()) {
        QStringList columns;
        for (int c = 0; c < statement.ColumnCount(); ++c) columns << statement.ColumnText(c);
        rows << columns.join(QLatin1Char('|'));
    }
    return rows.join(QLatin1Char(';'));
}

qint16 ReportArchiveTest::AddTableTemplate(
    const QString& name, const std::vector<std::vector<std::tuple<int, int, QString>>>& lines) {
    CRecReport reports(m_path);
    reports.Open();
    const qint16 report = reports.AddReport(name, 0);
    COpReportTemplate templates(m_path);
    int n = 0;
    for (const auto& fields : lines) {
        const qint16 line = templates.AddLine(report, QStringLiteral("Zeile %1").arg(++n));
        std::vector<CReportFieldRow> rows;
        for (const auto& [type, width, title] : fields) rows.push_back({type, width, title});
        templates.SaveLineFields(report, line, rows);
    }
    return report;
}

}  // namespace zv::test
