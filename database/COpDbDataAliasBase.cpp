/*
 * Reads and writes the rows of Tbl_Alias through parameterised SQL commands. Each operation gets
 * its database from DatabaseOf, which refuses a closed connection, and the selects turn rows into
 * objects through ReadRow. Reading, inserting, updating and deleting single aliases call the On...
 * hooks, where a derived class adds its own work. The class keeps no state: the alias passed in
 * supplies the key or the values and receives the result.
 */
#include "COpDbDataAliasBase.h"

#include <QRegularExpression>

namespace zv {

// Raises CADOException when there is no database or it is not open, so callers can use the
// reference without a test of their own.
CADODatabase& COpDbDataAliasBase::DatabaseOf(CDbConnection& connection) {
    CADODatabase* db = connection.GetDatabase();
    if (!db || !db->IsOpen()) {
        throw CADOException(1, QStringLiteral("Die Datenbankverbindung ist nicht geöffnet."));
    }
    return *db;
}

int COpDbDataAliasBase::OnAfterRead(CDbConnection&, CADORecordset&, CDataAliasBase&) {
    return 1;
}
void COpDbDataAliasBase::OnAfterUpdate(CDbConnection&, CDataAliasBase&) {}
void COpDbDataAliasBase::OnAfterInsert(CDbConnection&, CDataAliasBase&) {}
void COpDbDataAliasBase::OnBeforeDelete(CDbConnection&, CDataAliasBase&) {}

bool COpDbDataAliasBase::ReadRow(CDbConnection& connection, CADORecordset& rs, CDataAliasBase& alias) {
    qint32 nr = 0;
    QString name;
    rs.GetFieldValue(QStringLiteral("AL_Nr"), nr);
    rs.GetFieldValue(QStringLiteral("AL_Name"), name);
    alias.SetNr(nr);
    alias.SetName(name);
    // Called once number and name are set and while rs still stands on the row, so a derived class
    // can read further columns. The result is not used.
    OnAfterRead(connection, rs, alias);
    return true;
}

bool COpDbDataAliasBase::SelectByNr(CDbConnection& connection, CDataAliasBase& alias) {
    CADOCommand command(DatabaseOf(connection), QStringLiteral("SELECT * FROM Tbl_Alias WHERE (AL_Nr=?);"));
    command.AddParameter(alias.GetNr());
    CADORecordset rs;
    rs.Open(command);
    // ReadRow runs only when a row was found; otherwise the alias keeps its values and the result
    // is false.
    return !rs.IsEOF() && ReadRow(connection, rs, alias);
}

bool COpDbDataAliasBase::SelectByName(CDbConnection& connection, CDataAliasBase& alias) {
    CADOCommand command(DatabaseOf(connection),
                        QStringLiteral("SELECT * FROM Tbl_Alias WHERE ((AL_Name=?));"));
    command.AddParameter(alias.GetName());
    CADORecordset rs;
    rs.Open(command);
    return !rs.IsEOF() && ReadRow(connection, rs, alias);
}

bool COpDbDataAliasBase::SelectAll(CDbConnection& connection, CDataAliasLstBase& list,
                                   const QString& orderColumn) {
    // Emptied before anything can fail, so after an exception the list does not hold rows of an
    // earlier call.
    list.RemoveAll();
    QString sql = QStringLiteral("SELECT * FROM Tbl_Alias");
    if (!orderColumn.isEmpty()) {
        // Only a column name may stand here; anything else would be SQL text from outside.
        static const QRegularExpression column(QStringLiteral("^[A-Za-z_][A-Za-z0-9_]*$"));
        // A column name cannot be passed as a parameter, so it has to be checked before it becomes
        // part of the SQL text: "AL_Name" passes, "AL_Name DESC" raises the exception.
        if (!column.match(orderColumn).hasMatch()) {
            throw CADOException(1, QStringLiteral("'%1' ist kein Spaltenname.").arg(orderColumn), sql);
        }
        sql += QStringLiteral(" ORDER BY ") + orderColumn;
    }
    sql += QLatin1Char(';');
    CADOCommand command(DatabaseOf(connection), sql);
    CADORecordset rs;
    rs.Open(command);
    bool any = false;
    for (; !rs.IsEOF(); rs.MoveNext()) {
        auto* alias = new CDataAliasBase;
        ReadRow(connection, rs, *alias);
        // The list receives the pointer, and this method does not delete the object.
        list.AddTail(alias);
        any = true;
    }
    return any;
}

bool COpDbDataAliasBase::Exists(CDbConnection& connection, qint32 nr) {
    CADOCommand command(DatabaseOf(connection), QStringLiteral("SELECT * FROM Tbl_Alias WHERE (AL_Nr=?);"));
    command.AddParameter(nr);
    CADORecordset rs;
    rs.Open(command);
    return !rs.IsEOF();
}

qint32 COpDbDataAliasBase::Count(CDbConnection& connection) {
    CADOCommand command(DatabaseOf(connection),
                        QStringLiteral("SELECT COUNT(*) AS RecordCount FROM Tbl_Alias;"));
    CADORecordset rs;
    rs.Open(command);
    qint32 count = 0;
    if (!rs.IsEOF()) {
        rs.GetFieldValue(QStringLiteral("RecordCount"), count);
    }
    return count;
}

void COpDbDataAliasBase::Insert(CDbConnection& connection, CDataAliasBase& alias, bool readBack) {
    CADODatabase& db = DatabaseOf(connection);
    CADOCommand command(db, QStringLiteral("INSERT INTO Tbl_Alias(AL_Name) VALUES (?);"));
    command.AddParameter(alias.GetName());
    command.Execute();
    // Without readBack the alias keeps the number it had, and OnAfterInsert sees that one.
    if (readBack) {
        // The number the database gave this very row, whatever else was added meanwhile.
        alias.SetNr(static_cast<qint32>(db.Connection().LastInsertRowId()));
    }
    OnAfterInsert(connection, alias);
}

void COpDbDataAliasBase::Update(CDbConnection& connection, CDataAliasBase& alias) {
    CADOCommand command(DatabaseOf(connection),
                        QStringLiteral("UPDATE Tbl_Alias SET AL_Name=? WHERE ((Tbl_Alias.AL_Nr)=?);"));
    // The order follows the question marks: the new name first, then the number that selects the
    // row.
    command.AddParameter(alias.GetName());
    command.AddParameter(alias.GetNr());
    command.Execute();
    OnAfterUpdate(connection, alias);
}

void COpDbDataAliasBase::Delete(CDbConnection& connection, CDataAliasBase& alias) {
    // Runs first, while the alias row still exists, so a derived class can remove what refers to
    // it. An exception from the hook leaves the row in place.
    OnBeforeDelete(connection, alias);
    CADOCommand command(DatabaseOf(connection), QStringLiteral("DELETE FROM Tbl_Alias WHERE (AL_Nr=?);"));
    command.AddParameter(alias.GetNr());
    command.Execute();
}

void COpDbDataAliasBase::DeleteAll(CDbConnection& connection) {
    // One statement empties the table; OnBeforeDelete is not called for the rows.
    CADOCommand(DatabaseOf(connection), QStringLiteral("DELETE FROM Tbl_Alias;")).Execute();
}

}  // namespace zv
