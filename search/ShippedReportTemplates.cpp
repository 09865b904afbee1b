#include "ShippedReportTemplates.h"

#include <vector>

#include "COpReportTemplate.h"
#include "CRecReport.h"
#include "CStringTable.h"
#include "StringIds.h"

namespace zv {

namespace {

// Field types of the picture list's columns.
constexpr int kNumber = 1;
constexpr int kPlace = 3;
constexpr int kTitle = 44;
constexpr int kDate = 45;

void AddTemplate(const QString& databasePath, const QString& name, qint16 type,
                 const std::vector<std::vector<CReportFieldRow>>& lines, int imagesPerRow) {
    CRecReport reports(databasePath);
    reports.Open();
    const qint16 report = reports.AddReport(name, type);
    COpReportTemplate templates(databasePath);
    int n = 0;
    for (const std::vector<CReportFieldRow>& fields : lines) {
        const qint16 line = templates.AddLine(report, LoadString(Str::ShippedLineName).arg(++n));
        templates.SaveLineFields(report, line, fields);
    }
    CReportTemplateValues values;
    values.title = name;
    values.footerLeft = LoadString(Str::ShippedFooterDate);
    values.footerRight = LoadString(Str::ShippedFooterPage);
    values.useThumbnails = true;
    values.imagesPerRow = imagesPerRow;
    for (std::size_t i = 0; i < values.fonts.size(); ++i)
        values.fonts[i] = COpReportTemplate::EditorFont(QByteArray(), static_cast<EReportFont>(i));
    templates.SaveTemplate(report, type, values);
}

}  // namespace

void AddShippedReportTemplates(const QString& databasePath) {
    // The table's columns and their gaps fit the 180 mm between the margins of an A4 page.
    AddTemplate(databasePath, LoadString(Str::ShippedTableName), 0,
                {{{kNumber, 30, LoadString(Str::ShippedColumnNumber)},
                  {kDate, 22, LoadString(Str::ShippedColumnDate)},
                  {kPlace, 50, LoadString(Str::ShippedColumnPlace)},
                  {kTitle, 70, LoadString(Str::ShippedColumnTitle)}}},
                3);
    // The overview prints each picture's number below it; it has no lines of its own.
    AddTemplate(databasePath, LoadString(Str::ShippedOverviewName), 1, {}, 4);
}

}  // namespace zv
