/*
 * Exchanges saved search profiles with the database and finds one by name, through an equality
 * seek on the index KeyName.
 */
#include "CRecFilter.h"

namespace zv {

CRecFilter::CRecFilter(const QString& databasePath) : CRecordset(databasePath) {}

void CRecFilter::DoFieldExchange(CFieldExchange& fx) {
    fx.Long("FI_Nummer", FI_Nummer);
    fx.Text("FI_Name", FI_Name);
}

int CRecFilter::DeleteAll() {
    return DeleteAllRows(EMessageHandling::OneMessage);
}

bool CRecFilter::SeekName(const QString& name) {
    SetCurrentIndex(QStringLiteral("KeyName"));
    return Seek(QStringLiteral("="), {name});
}

}  // namespace zv
