/*
 * Stores which pictures belong to which web user; the table can be emptied as a whole, with
 * AllMessages as the message handling mode.
 */
#include "CRecLnkUserBild.h"

namespace zv {

CRecLnkUserBild::CRecLnkUserBild(const QString& databasePath) : CRecordset(databasePath) {}

void CRecLnkUserBild::DoFieldExchange(CFieldExchange& fx) {
    fx.Long("LUB_Nr", LUB_Nr);
    fx.Long("LUB_NrUser", LUB_NrUser);
    fx.Long("LUB_NrBild", LUB_NrBild);
}

int CRecLnkUserBild::DeleteAll() {
    return DeleteAllRows(EMessageHandling::AllMessages);
}

}  // namespace zv
