#include "COpDbDataAlias.h"

namespace zv {

void COpDbDataAlias::InsertWithNr(CDbConnection& connection, CDataAliasBase& alias) {
    CADOCommand command(DatabaseOf(connection),
                        QStringLiteral("INSERT INTO Tbl_Alias(AL_Nr, AL_Name) VALUES (?, ?);"));
    command.AddParameter(alias.GetNr());
    command.AddParameter(alias.GetName());
    command.Execute();
}

int COpDbDataAlias::OnAfterRead(CDbConnection&, CADORecordset&, CDataAliasBase&) {
    return 0;
}
void COpDbDataAlias::OnAfterUpdate(CDbConnection&, CDataAliasBase&) {}
void COpDbDataAlias::OnAfterInsert(CDbConnection&, CDataAliasBase&) {}
void COpDbDataAlias::OnBeforeDelete(CDbConnection&, CDataAliasBase&) {}

}  // namespace zv
