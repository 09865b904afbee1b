/*
 * Finds user rows by number with a seek or by account name with a scan, and binds the Tbl_User
 * columns to members.
 */
#include "CRecUser.h"

namespace zv {

CRecUser::CRecUser(const QString& databasePath) : CRecordset(databasePath) {}

void CRecUser::DoFieldExchange(CFieldExchange& fx) {
    fx.Long("US_Nr", US_Nr);
    fx.Text("US_Account", US_Account);
    fx.Text("US_Password", US_Password);
    fx.Short("US_KeyType", US_KeyType);
    fx.Text("US_Desrciption", US_Desrciption);
    fx.Bool("US_Locked", US_Locked);
    fx.Short("US_NrContent", US_NrContent);
}

int CRecUser::DeleteAll() {
    return DeleteAllRows(EMessageHandling::AllMessages);
}

bool CRecUser::FindAccount(const QString& account) {
    SetCurrentIndex(QStringLiteral("PrimaryKey"));
    // MoveFirst throws on an empty table, so that case is answered before the scan.
    if (IsTableEmpty()) {
        return false;
    }
    for (MoveFirst(); !IsEOF(); MoveNext()) {
        if (US_Account == account) {
            return true;
        }
    }
    // The recordset is now past the end, with the last row still in the members.
    return false;
}

bool CRecUser::SeekNr(qint32 nr) {
    SetCurrentIndex(QStringLiteral("PrimaryKey"));
    return Seek(QStringLiteral("="), {nr});
}

}  // namespace zv
