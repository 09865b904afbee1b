/*
 * Binds the single text column of Tbl_Version to its member VE_Nummer.
 */
#include "CRecVersion.h"

namespace zv {

CRecVersion::CRecVersion(const QString& databasePath) : CRecordset(databasePath) {}

void CRecVersion::DoFieldExchange(CFieldExchange& fx) {
    fx.Text("VE_Nummer", VE_Nummer);
}

}  // namespace zv
