/*
 * Removes an object after detaching the pictures that point at it. Run reads the type, which
 * decides the picture columns to clear, and collects the numbers to delete: the object first, then
 * a country's states. Clearing and deleting share one transaction.
 */
#include "COpObjectDelete.h"

#include <vector>

#include "CSqliteDatabase.h"
#include "CSqliteStatement.h"
#include "ObjectTypes.h"

namespace zv {

COpObjectDelete::COpObjectDelete(CSqliteDatabase& db) : m_db(db) {}

// The same column is compared and set, so only pictures holding this number change. SQL cannot
// bind a column name as a parameter, hence the text replacement.
void COpObjectDelete::ClearPictures(const QString& column, int nr) {
    // The column comes from the picture field table, never from data.
    CSqliteStatement clear =
        m_db.Prepare(QStringLiteral("UPDATE Tbl_Bild SET %1 = -1 WHERE %1 = ?").arg(column));
    clear.BindInt(1, nr);
    clear.Execute();
}

int COpObjectDelete::Run(qint16 nr) {
    CSqliteTransaction transaction(m_db);
    CSqliteStatement read = m_db.Prepare(QStringLiteral("SELECT OB_Typ FROM Tbl_Objekt WHERE OB_Nummer = ?"));
    read.BindInt(1, nr);
    if (!read.Step()) return 0;
    const int type = read.ColumnInt(0);
    read.Reset();

    std::vector<int> deleted{nr};
    if (type == kObjectTypeCountry) {
        CSqliteStatement states = m_db.Prepare(
            QStringLiteral("SELECT OB_Nummer FROM Tbl_Objekt WHERE OB_Parent = ? AND OB_Typ = ?"));
        states.BindInt(1, nr);
        states.BindInt(2, kObjectTypeState);
        while (states.Step()) deleted.push_back(states.ColumnInt(0));
        states.Reset();
        CSqliteStatement pictures = m_db.Prepare(
            QStringLiteral("UPDATE Tbl_Bild SET BI_State = -1, BI_Country = -1 WHERE BI_Country = ?"));
        pictures.BindInt(1, nr);
        pictures.Execute();
        // Starts at 1 because entry 0 is the country itself. This pass can also reach pictures
        // that hold one of the states but another country, which the update above does not match.
        for (size_t i = 1; i < deleted.size(); ++i)
            for (const QString& column : ObjectTypeColumns(kObjectTypeState))
                ClearPictures(column, deleted[i]);
    } else {
        for (const QString& column : ObjectTypeColumns(type)) ClearPictures(column, nr);
    }
    CSqliteStatement remove = m_db.Prepare(QStringLiteral("DELETE FROM Tbl_Objekt WHERE OB_Nummer = ?"));
    for (int number : deleted) {
        remove.Reset();
        remove.BindInt(1, number);
        remove.Execute();
    }
    transaction.Commit();
    // A country with three states gives 4.
    return static_cast<int>(deleted.size());
}

}  // namespace zv
