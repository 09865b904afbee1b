/*
 * Looks up, numbers, adds and deletes keywords in Tbl_Stichwort. FindOrAdd seeks the name first
 * and hands an unknown one to Create, which inserts by plain SQL and does not move the recordset
 * to the new row. The seeks set the index they need.
 */
#include "CRecStichwort.h"

#include "CSqliteDatabase.h"
#include "CSqliteStatement.h"
#include "NameText.h"

namespace zv {

CRecStichwort::CRecStichwort(const QString& databasePath) : CRecordset(databasePath) {}

void CRecStichwort::DoFieldExchange(CFieldExchange& fx) {
    fx.Text("ST_Name", ST_Name);
    fx.Bool("ST_New", ST_New);
    fx.Long("ST_Nummer", ST_Nummer);
    fx.Long("ST_Parent", ST_Parent);
    fx.Bool("ST_OnlineDB", ST_OnlineDB);
}

bool CRecStichwort::FindOrAdd(const QString& name, qint32& nr) {
    nr = 0;
    const QString trimmed = TrimWhiteSpace(name);
    if (trimmed.isEmpty()) {
        return false;
    }
    if (!IsTableEmpty()) {
        if (SeekName(trimmed)) {
            nr = ST_Nummer;
            return false;
        }
    }
    // The new number reaches the caller only through nr; ST_Nummer is not set to it.
    nr = Create(Database(), trimmed);
    return true;
}

qint32 CRecStichwort::Create(CSqliteDatabase& db, const QString& name, bool hidden) {
    // IFNULL turns the NULL that MAX gives on an empty table into 0, so the first number is 1.
    const qint32 nr =
        db.QueryValue(QStringLiteral("SELECT IFNULL(MAX(ST_Nummer), 0) + 1 FROM Tbl_Stichwort")).toInt();
    CSqliteStatement insert =
        db.Prepare(QStringLiteral("INSERT INTO Tbl_Stichwort (ST_Nummer, ST_Name, ST_New) VALUES (?, ?, ?)"));
    insert.BindInt(1, nr);
    insert.BindText(2, name);
    insert.BindInt(3, hidden ? 1 : 0);
    insert.Execute();
    return nr;
}

int CRecStichwort::DeleteAll() {
    return DeleteAllRows(EMessageHandling::AllMessages);
}

int CRecStichwort::DeleteName(const QString& name) {
    if (SeekName(name)) {
        Delete();
        MoveNext();
    }
    return 0;
}

// Call it before AddNew: on a filled table MoveLast loads the last row into the members and ends a
// pending edit.
qint32 CRecStichwort::GetNewNr() {
    if (IsTableEmpty()) {
        return 1;
    }
    SetCurrentIndex(QStringLiteral("PrimaryKey"));
    MoveLast();
    return ST_Nummer + 1;
}

bool CRecStichwort::SeekName(const QString& name) {
    if (IsTableEmpty()) {
        return false;
    }
    SetCurrentIndex(QStringLiteral("KeyName"));
    return Seek(QStringLiteral("="), {name});
}

bool CRecStichwort::SeekNr(qint32 nr) {
    SetCurrentIndex(QStringLiteral("PrimaryKey"));
    return Seek(QStringLiteral("="), {nr});
}

}  // namespace zv
