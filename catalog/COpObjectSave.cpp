/*
 * Loads, checks and writes one row of Tbl_Objekt. Read keeps the loaded name and parent beside the
 * editable ones: Check uses the old name to skip the duplicate search, and Run uses the old parent
 * to see whether pictures need a new country. Run does not call Check itself.
 */
#include "COpObjectSave.h"

#include "CSqliteDatabase.h"
#include "CSqliteStatement.h"
#include "ObjectTypes.h"
#include "SqlText.h"
#include "StringIds.h"

namespace zv {

COpObjectSave::COpObjectSave(CSqliteDatabase& db) : m_db(db) {}

bool COpObjectSave::Read(qint16 nr) {
    CSqliteStatement read =
        m_db.Prepare(QStringLiteral("SELECT OB_Name, OB_Typ, OB_Parent FROM Tbl_Objekt WHERE OB_Nummer = ?"));
    read.BindInt(1, nr);
    if (!read.Step()) return false;
    m_nr = nr;
    m_name = m_loadedName = read.ColumnText(0);
    m_type = read.ColumnInt(1);
    m_parent = m_loadedParent = read.ColumnInt(2);
    return true;
}

int COpObjectSave::Check(bool showCountryState) const {
    if (m_name.isEmpty()) return Str::MsgObjectNameMissing;
    // An unchanged name passes even if another object already has it, so existing duplicates can
    // still be saved.
    if (m_name != m_loadedName) {
        // Exact text: another case of the letters is another name here.
        CSqliteStatement same = m_db.Prepare(QStringLiteral(
            "SELECT 1 FROM Tbl_Objekt WHERE OB_Name = ? COLLATE BINARY AND OB_Typ = ? AND OB_Nummer <> ?"));
        same.BindText(1, m_name);
        same.BindInt(2, m_type);
        same.BindInt(3, m_nr);
        if (same.Step()) return Str::MsgObjectNameTaken;
    }
    if (m_type == kObjectTypeState && m_parent <= 0)
        return showCountryState ? Str::MsgCountryMissing : Str::MsgDistrictMissing;
    return 0;
}

qint16 COpObjectSave::Run() {
    CSqliteTransaction transaction(m_db);
    const bool isNew = m_nr == 0;
    if (isNew) {
        const QVariant highest = m_db.QueryValue(QStringLiteral("SELECT MAX(OB_Nummer) FROM Tbl_Objekt"));
        m_nr = static_cast<qint16>(highest.isNull() ? 1 : highest.toInt() + 1);
    }
    // A country that was set while the object is of another type is not stored.
    const int parent = m_type == kObjectTypeState ? m_parent : -1;
    CSqliteStatement write = m_db.Prepare(
        SqlRowWrite(isNew, QStringLiteral("Tbl_Objekt"),
                    {QStringLiteral("OB_Name"), QStringLiteral("OB_Typ"), QStringLiteral("OB_Parent")},
                    QStringLiteral("OB_Nummer")));
    write.BindText(1, m_name);
    write.BindInt(2, m_type);
    write.BindInt(3, parent);
    write.BindInt(4, m_nr);
    write.Execute();
    // If state 30 moves from country 5 to 7, the pictures with BI_State 30 get BI_Country 7; with
    // the parent still 5 they are left untouched.
    if (m_type == kObjectTypeState && (isNew || parent != m_loadedParent)) {
        CSqliteStatement pictures =
            m_db.Prepare(QStringLiteral("UPDATE Tbl_Bild SET BI_Country = ? WHERE BI_State = ?"));
        pictures.BindInt(1, parent);
        pictures.BindInt(2, m_nr);
        pictures.Execute();
    }
    transaction.Commit();
    // Refreshed only after the commit, so that a further Run compares with what the database
    // holds.
    m_loadedName = m_name;
    m_loadedParent = parent;
    return m_nr;
}

}  // namespace zv
