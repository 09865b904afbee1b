/*
 * Keeps the numbered names of the picture fields and brings the table into line with a fixed list
 * of standard rows. EnsureStandardRows walks that list, looks up each number with SeekNr and then
 * adds, rewrites or deletes the row as its rule says. It works through the record's own fields and
 * position, so the object must be open and does not keep its former row.
 */
#include "CRecDatenfeld.h"

#include "CStringTable.h"

namespace zv {

CRecDatenfeld::CRecDatenfeld(const QString& databasePath) : CRecordset(databasePath) {}

void CRecDatenfeld::DoFieldExchange(CFieldExchange& fx) {
    fx.Short("Fld_Nummer", Fld_Nummer);
    fx.Text("Fld_Name", Fld_Name);
}

namespace {

// Add leaves an existing row and its name alone, Write also replaces the name of an existing row,
// and Delete removes the row.
enum class EStandardRule { Add, Write, Delete };

struct StandardRow {
    qint16 nr;
    // 0 in the Delete entries, which go on to the next row before LoadString is reached.
    int stringId;
    EStandardRule rule;
};

// Numbers 34, 36, 37 and 38 have no entry, so existing rows with these numbers stay as they are.
constexpr StandardRow kStandardRows[] = {
    {1, 367, EStandardRule::Add},    {2, 368, EStandardRule::Add},    {3, 369, EStandardRule::Add},
    {4, 370, EStandardRule::Add},    {5, 417, EStandardRule::Add},    {6, 418, EStandardRule::Add},
    {7, 405, EStandardRule::Add},    {8, 406, EStandardRule::Add},    {9, 407, EStandardRule::Add},
    {10, 408, EStandardRule::Add},   {11, 409, EStandardRule::Add},   {12, 410, EStandardRule::Add},
    {13, 411, EStandardRule::Add},   {14, 419, EStandardRule::Add},   {15, 429, EStandardRule::Write},
    {16, 413, EStandardRule::Add},   {17, 414, EStandardRule::Add},   {18, 415, EStandardRule::Add},
    {19, 416, EStandardRule::Add},   {20, 425, EStandardRule::Add},   {21, 426, EStandardRule::Add},
    {22, 427, EStandardRule::Add},   {23, 423, EStandardRule::Add},   {24, 442, EStandardRule::Add},
    {25, 0, EStandardRule::Delete},  {26, 0, EStandardRule::Delete},  {27, 431, EStandardRule::Add},
    {28, 430, EStandardRule::Add},   {29, 682, EStandardRule::Write}, {30, 681, EStandardRule::Write},
    {31, 432, EStandardRule::Add},   {32, 433, EStandardRule::Add},   {33, 434, EStandardRule::Add},
    {35, 436, EStandardRule::Add},   {39, 439, EStandardRule::Add},   {40, 440, EStandardRule::Add},
    {41, 441, EStandardRule::Write}, {42, 672, EStandardRule::Add},
};

}  // namespace

int CRecDatenfeld::DeleteAll() {
    return DeleteAllRows(EMessageHandling::OneMessage);
}

bool CRecDatenfeld::SeekNr(qint16 nr) {
    if (IsTableEmpty()) {
        return false;
    }
    SetCurrentIndex(QStringLiteral("PrimaryKey"));
    return Seek(QStringLiteral("="), {nr});
}

void CRecDatenfeld::EnsureStandardRows() {
    // Commit comes after the loop, so the changes to the rows are committed as one unit.
    CSqliteTransaction transaction(Database());
    for (const auto& row : kStandardRows) {
        const bool found = SeekNr(row.nr);
        switch (row.rule) {
            case EStandardRule::Delete:
                if (found) {
                    Delete();
                }
                continue;
            case EStandardRule::Add:
                if (found) {
                    continue;
                }
                AddNew();
                Fld_Nummer = row.nr;
                break;
            case EStandardRule::Write:
                if (found) {
                    // With rule Write, an existing row 29 keeps its number and gets the text of
                    // string 682; without such a row, one numbered 29 is added.
                    Edit();
                } else {
                    AddNew();
                    Fld_Nummer = row.nr;
                }
                break;
        }
        Fld_Name = LoadString(row.stringId);
        Update();
    }
    transaction.Commit();
}

}  // namespace zv
