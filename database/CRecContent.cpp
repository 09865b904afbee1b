/*
 * Maps the content table's columns to members and deletes or finds its rows by number or folder.
 */
#include "CRecContent.h"

namespace zv {

CRecContent::CRecContent(const QString& databasePath) : CRecordset(databasePath) {}

void CRecContent::DoFieldExchange(CFieldExchange& fx) {
    fx.Long("CO_Nr", CO_Nr);
    fx.Short("CO_Level", CO_Level);
    fx.Long("CO_NrParent", CO_NrParent);
    fx.Long("CO_SortID", CO_SortID);
    fx.Text("CO_Name", CO_Name);
    fx.Long("CO_NrFolder", CO_NrFolder);
    fx.Long("CO_NrStichwort", CO_NrStichwort);
}

int CRecContent::DeleteAll() {
    return DeleteAllRows(EMessageHandling::Pump);
}

int CRecContent::DeleteFolder(qint32 folder) {
    DeleteMatchingRows([&] { return CO_NrFolder == folder; }, EMessageHandling::Pump);
    // Not a count of the deleted rows: the result is 0 in each case.
    return 0;
}

bool CRecContent::SeekNr(qint32 nr) {
    SetCurrentIndex(QStringLiteral("PrimaryKey"));
    return Seek(QStringLiteral("="), {nr});
}

bool CRecContent::SeekFirstInFolder(qint32 folder) {
    SetCurrentIndex(QStringLiteral("KeySort"));
    // A folder without rows lands on the next higher one: asked for 4 among 3 and 6, this finds a
    // row of 6, so callers must compare CO_NrFolder.
    return Seek(QStringLiteral(">="), {folder});
}

}  // namespace zv
