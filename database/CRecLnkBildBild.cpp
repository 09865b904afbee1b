/*
 * Stores links between two pictures, a child and a parent, and finds a link by its own number.
 */
#include "CRecLnkBildBild.h"

namespace zv {

CRecLnkBildBild::CRecLnkBildBild(const QString& databasePath) : CRecordset(databasePath) {}

void CRecLnkBildBild::DoFieldExchange(CFieldExchange& fx) {
    fx.Long("LBB_Nr", LBB_Nr);
    fx.Long("LBB_NrBildChild", LBB_NrBildChild);
    fx.Long("LBB_NrBildParent", LBB_NrBildParent);
}

int CRecLnkBildBild::DeleteAll() {
    return DeleteAllRows(EMessageHandling::OneMessage);
}

bool CRecLnkBildBild::SeekNr(qint32 nr) {
    SetCurrentIndex(QStringLiteral("PrimaryKey"));
    // Looks for the number of the link, not for that of either picture.
    return Seek(QStringLiteral("="), {nr});
}

}  // namespace zv
