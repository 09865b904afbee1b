/*
 * Stores picture folders with their slide settings and finds one by name or by number.
 */
#include "CRecFolder.h"

namespace zv {

CRecFolder::CRecFolder(const QString& databasePath) : CRecordset(databasePath) {}

void CRecFolder::DoFieldExchange(CFieldExchange& fx) {
    fx.Long("FO_Nr", FO_Nr);
    fx.Text("FO_Name", FO_Name);
    fx.Text("FO_Beschreibung", FO_Beschreibung);
    fx.Bool("FO_AutoMode", FO_AutoMode);
    fx.Long("FO_Duration", FO_Duration);
    fx.Bool("FO_Repeat", FO_Repeat);
}

int CRecFolder::DeleteAll() {
    return DeleteAllRows(EMessageHandling::OneMessage);
}

bool CRecFolder::SeekName(const QString& name) {
    // Seek compares its values with the current index, so each seek method selects its own index
    // first and leaves it selected for later moves.
    SetCurrentIndex(QStringLiteral("KeyName"));
    return Seek(QStringLiteral("="), {name});
}

bool CRecFolder::SeekNr(qint32 nr) {
    SetCurrentIndex(QStringLiteral("PrimaryKey"));
    return Seek(QStringLiteral("="), {nr});
}

}  // namespace zv
