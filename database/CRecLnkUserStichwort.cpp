/*
 * Stores the keywords assigned to web users and removes a user's whole set through the index that
 * starts with the user number.
 */
#include "CRecLnkUserStichwort.h"

namespace zv {

CRecLnkUserStichwort::CRecLnkUserStichwort(const QString& databasePath) : CRecordset(databasePath) {}

void CRecLnkUserStichwort::DoFieldExchange(CFieldExchange& fx) {
    fx.Long("LUK_Nr", LUK_Nr);
    fx.Long("LUK_NrUser", LUK_NrUser);
    fx.Long("LUK_NrStichwort", LUK_NrStichwort);
}

int CRecLnkUserStichwort::DeleteAll() {
    return DeleteAllRows(EMessageHandling::AllMessages);
}

void CRecLnkUserStichwort::DeleteUser(qint32 user) {
    if (SeekFirstOfUser(user)) {
        // If the user has no rows, the seek may stand on the next user's row; the test on
        // LUK_NrUser keeps that row from being deleted.
        DeleteRowsWhile([&] { return LUK_NrUser == user; }, {}, std::nullopt);
    }
}

bool CRecLnkUserStichwort::SeekFirstOfUser(qint32 user) {
    SetCurrentIndex(QStringLiteral("KeyUserStichwort"));
    return Seek(QStringLiteral(">="), {user});
}

bool CRecLnkUserStichwort::SeekNr(qint32 nr) {
    SetCurrentIndex(QStringLiteral("PrimaryKey"));
    return Seek(QStringLiteral("="), {nr});
}

}  // namespace zv
