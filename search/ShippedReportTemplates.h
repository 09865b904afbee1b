#pragma once
#include <QString>

namespace zv {

// Adds the report templates a new archive ships with, so that printing works before the user makes one:
// the table "Bildliste" (number, date, place, title) and the picture overview "Bildübersicht" (thumbnails,
// 4 per row, the number below each), both with the date at the left of the footer and the page
// number at its right. Made by the template operations the editor uses.
void AddShippedReportTemplates(const QString& databasePath);

}  // namespace zv
