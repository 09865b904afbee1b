/*
 * Fills missing day numbers of pictures from their free-text date in two passes: the first reads
 * and parses, the second writes in one transaction.
 */
#include "COpDateCopy.h"

#include <utility>
#include <vector>

#include "CConnectionRegistry.h"
#include "CSqliteDatabase.h"
#include "T_ODate.h"

namespace zv {

int COpDateCopy::Run() {
    const auto db = CConnectionRegistry::ForPath(m_databasePath);
    // Collected first, so that the query is finished before the updates change BI_Date, the column
    // it filters on.
    std::vector<std::pair<qint32, qint32>> dates;
    {
        CSqliteStatement query = db->Prepare(
            QStringLiteral("SELECT BI_Nr, BI_Datum FROM Tbl_Bild WHERE BI_Date <= 0 ORDER BY BI_Nr"));
        while (query.Step()) {
            T_ODate date;
            // Parse answers 0 on success; a picture with any other text stays unchanged and
            // uncounted.
            if (date.Parse(query.ColumnText(1), 0) == 0)
                dates.emplace_back(query.ColumnInt(0), date.GetDayNumber());
        }
    }
    CSqliteTransaction transaction(*db);
    CSqliteStatement update = db->Prepare(QStringLiteral("UPDATE Tbl_Bild SET BI_Date = ? WHERE BI_Nr = ?"));
    for (const auto& [nr, dayNumber] : dates) {
        update.Reset();
        update.BindInt(1, dayNumber);
        update.BindInt(2, nr);
        update.Execute();
    }
    transaction.Commit();
    return static_cast<int>(dates.size());
}

}  // namespace zv
