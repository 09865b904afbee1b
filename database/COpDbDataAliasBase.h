#pragma once
#include <QString>

#include "CADORecordset.h"
#include "CDataAliasBase.h"
#include "CDbConnection.h"

namespace zv {

// The alias store: each operation runs one statement on the caller's open connection; names and
// numbers travel as bound parameters. The store checks nothing of the names (callers do) and raises
// CADOException when the engine refuses a statement or the connection is not open.
class COpDbDataAliasBase {
  public:
    virtual ~COpDbDataAliasBase() = default;

    // True when the number was found; the alias then holds the row.
    bool SelectByNr(CDbConnection& connection, CDataAliasBase& alias);
    // True when the name was found (letter case does not count); the alias then holds the row.
    bool SelectByName(CDbConnection& connection, CDataAliasBase& alias);
    // Empties the list and fills it with every alias, ordered by the column orderColumn when that is
    // not empty ("AL_Name", "AL_Nr"). True when at least one row was read.
    bool SelectAll(CDbConnection& connection, CDataAliasLstBase& list, const QString& orderColumn);
    bool Exists(CDbConnection& connection, qint32 nr);
    qint32 Count(CDbConnection& connection);
    // Adds the alias by its name; the database numbers it, and with readBack the alias gets the number.
    void Insert(CDbConnection& connection, CDataAliasBase& alias, bool readBack);
    void Update(CDbConnection& connection, CDataAliasBase& alias);
    void Delete(CDbConnection& connection, CDataAliasBase& alias);
    void DeleteAll(CDbConnection& connection);

  protected:
    // Hooks for derived stores; the results are not used.
    virtual int OnAfterRead(CDbConnection& connection, CADORecordset& rs, CDataAliasBase& alias);
    virtual void OnAfterUpdate(CDbConnection& connection, CDataAliasBase& alias);
    virtual void OnAfterInsert(CDbConnection& connection, CDataAliasBase& alias);
    virtual void OnBeforeDelete(CDbConnection& connection, CDataAliasBase& alias);

    // Copies the current row into alias as stored (no unescaping: the values were bound, not quoted).
    bool ReadRow(CDbConnection& connection, CADORecordset& rs, CDataAliasBase& alias);
    static CADODatabase& DatabaseOf(CDbConnection& connection);
};

}  // namespace zv
