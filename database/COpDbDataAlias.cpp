/*
 * Completes the alias store with an insert under a given number and with the clean-up of keyword
 * links before an alias is deleted.
 */
#include "COpDbDataAlias.h"

namespace zv {

void COpDbDataAlias::InsertWithNr(CDbConnection& connection, CDataAliasBase& alias) {
    CADOCommand command(DatabaseOf(connection),
                        QStringLiteral("INSERT INTO Tbl_Alias(AL_Nr, AL_Name) VALUES (?, ?);"));
    // Parameters fill the question marks in the order they are added: number first, then name.
    command.AddParameter(alias.GetNr());
    command.AddParameter(alias.GetName());
    command.Execute();
}

// ReadRow does not use this result.
int COpDbDataAlias::OnAfterRead(CDbConnection&, CADORecordset&, CDataAliasBase&) {
    return 0;
}
void COpDbDataAlias::OnAfterUpdate(CDbConnection&, CDataAliasBase&) {}
void COpDbDataAlias::OnAfterInsert(CDbConnection&, CDataAliasBase&) {}
// The alias's keyword links go with it: a new alias may get its number again.
void COpDbDataAlias::OnBeforeDelete(CDbConnection& connection, CDataAliasBase& alias) {
    CADOCommand command(DatabaseOf(connection),
                        QStringLiteral("DELETE FROM Tbl_LnkStichwortAlias WHERE LSA_NrAlias = ?;"));
    command.AddParameter(alias.GetNr());
    command.Execute();
}

}  // namespace zv
