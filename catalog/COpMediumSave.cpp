/*
 * Checks, numbers and writes one row of Tbl_Medium. The fields come from the setters or from Read;
 * Run does not call Check, so the caller has to. The sign of the number decides between insert and
 * update. Run puts the new number and the stored path back into the object, so a second Run
 * updates the same row.
 */
#include "COpMediumSave.h"

#include "CSqliteDatabase.h"
#include "CSqliteStatement.h"
#include "SqlText.h"
#include "StringIds.h"

namespace zv {

namespace {

constexpr qint16 kFirstEditNumber = 10;
constexpr qint16 kFirstSetupNumber = 1;

}  // namespace

COpMediumSave::COpMediumSave(CSqliteDatabase& db, EKind kind) : m_db(db), m_kind(kind) {}

int COpMediumSave::Check() const {
    if (m_name.isEmpty()) return Str::MsgNameMissing;
    if (m_kind == kEdit) {
        // The name index ignores letter case; the medium's own row does not count.
        CSqliteStatement other =
            m_db.Prepare(QStringLiteral("SELECT 1 FROM Tbl_Medium WHERE ME_Name = ? AND ME_Nr <> ?"));
        other.BindText(1, m_name);
        other.BindInt(2, m_nr);
        if (other.Step()) return Str::MsgMediumNameTaken;
    }
    if (m_path.isEmpty()) return m_kind == kEdit ? Str::MsgPathMissing : Str::MsgFullPathMissing;
    return 0;
}

QString COpMediumSave::StoredPath() const {
    // Takes off a single separator only: in the edit dialog D:/Pics/ becomes D:/Pics, while
    // D:/Pics// keeps one.
    QString path = m_path;
    if (m_kind == kEdit && (path.endsWith(QLatin1Char('/')) || path.endsWith(QLatin1Char('\\'))))
        path.chop(1);
    return path;
}

qint16 COpMediumSave::NextNumber() const {
    const QVariant highest = m_db.QueryValue(QStringLiteral("SELECT MAX(ME_Nr) FROM Tbl_Medium"));
    // The kind matters only for an empty table, where MAX gives NULL. With 12 as the highest
    // number, both kinds continue with 13.
    if (highest.isNull()) return m_kind == kEdit ? kFirstEditNumber : kFirstSetupNumber;
    return static_cast<qint16>(highest.toInt() + 1);
}

qint16 COpMediumSave::Run() {
    const bool isNew = m_nr < 0;
    if (isNew) m_nr = NextNumber();
    m_path = StoredPath();
    CSqliteStatement write = m_db.Prepare(SqlRowWrite(
        isNew, QStringLiteral("Tbl_Medium"),
        {QStringLiteral("ME_Name"), QStringLiteral("ME_Aufbewahrung"), QStringLiteral("ME_Beschreibung"),
         QStringLiteral("ME_Label"), QStringLiteral("ME_Path")},
        QStringLiteral("ME_Nr")));
    // The order follows the column list above, with the key ME_Nr last for insert and update
    // alike.
    write.BindText(1, m_name);
    write.BindText(2, m_storage);
    write.BindText(3, m_description);
    write.BindText(4, m_label);
    write.BindText(5, m_path);
    write.BindInt(6, m_nr);
    write.Execute();
    return m_nr;
}

bool COpMediumSave::Read(qint16 nr) {
    CSqliteStatement read =
        m_db.Prepare(QStringLiteral("SELECT ME_Name, ME_Path, ME_Label, ME_Beschreibung, ME_Aufbewahrung "
                                    "FROM Tbl_Medium WHERE ME_Nr = ?"));
    read.BindInt(1, nr);
    // Nothing has been assigned yet, so a failed Read keeps the fields as they were.
    if (!read.Step()) return false;
    m_nr = nr;
    m_name = read.ColumnText(0);
    m_path = read.ColumnText(1);
    m_label = read.ColumnText(2);
    m_description = read.ColumnText(3);
    m_storage = read.ColumnText(4);
    return true;
}

}  // namespace zv
