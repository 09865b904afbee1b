#pragma once
#include "COpDbDataAliasBase.h"

namespace zv {

// The alias store that every user builds; adds the insert with a given number (restore).
class COpDbDataAlias : public COpDbDataAliasBase {
  public:
    // Adds the alias under its own number, so that restored links find it.
    void InsertWithNr(CDbConnection& connection, CDataAliasBase& alias);

  protected:
    int OnAfterRead(CDbConnection& connection, CADORecordset& rs, CDataAliasBase& alias) override;
    void OnAfterUpdate(CDbConnection& connection, CDataAliasBase& alias) override;
    void OnAfterInsert(CDbConnection& connection, CDataAliasBase& alias) override;
    void OnBeforeDelete(CDbConnection& connection, CDataAliasBase& alias) override;
};

}  // namespace zv
