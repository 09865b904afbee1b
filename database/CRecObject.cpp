/*
 * Stores catalog objects of several types under one common numbering. FindOrAdd looks for a name
 * and type by a linear scan and adds the object if the scan fails, while AddRegion adds without
 * looking. Both take the new number from NextObjectNumber, which moves the record and switches to
 * the primary key, so it has to run before AddNew.
 */
#include "CRecObject.h"

#include "NameText.h"

namespace zv {

CRecObject::CRecObject(const QString& databasePath) : CRecordset(databasePath) {}

void CRecObject::DoFieldExchange(CFieldExchange& fx) {
    fx.Text("OB_Name", OB_Name);
    fx.Short("OB_Typ", OB_Typ);
    fx.Short("OB_Nummer", OB_Nummer);
    fx.Short("OB_Parent", OB_Parent);
}

namespace {

qint16 NextObjectNumber(CRecObject& rec) {
    if (rec.IsTableEmpty()) {
        return 1;
    }
    rec.SetCurrentIndex(QStringLiteral("PrimaryKey"));
    // The last row in key order has the highest number over all types: after 41 the next object
    // gets 42, whatever its type.
    rec.MoveLast();
    return static_cast<qint16>(rec.OB_Nummer + 1);
}

}  // namespace

// False covers two cases that nr tells apart: 0 for a blank name, otherwise the number of the
// existing object. " Zoom " finds a stored "Zoom", but not "zoom".
bool CRecObject::FindOrAdd(qint16 type, const QString& name, qint16& nr, qint16 parent) {
    nr = 0;
    const QString trimmed = TrimWhiteSpace(name);
    if (trimmed.isEmpty()) {
        return false;
    }
    if (!IsTableEmpty() && FindNameType(trimmed, type)) {
        // The successful scan left the record on the matching row, so its number can be read
        // directly.
        nr = OB_Nummer;
        return false;
    }
    nr = NextObjectNumber(*this);
    AddNew();
    OB_Nummer = nr;
    OB_Name = trimmed;
    OB_Parent = parent;
    OB_Typ = type;
    Update();
    return true;
}

qint16 CRecObject::AddRegion(const QString& name, qint16 parent) {
    // The emptiness test is by content: a first move on an empty table would raise.
    const qint16 nr = NextObjectNumber(*this);
    AddNew();
    OB_Nummer = nr;
    OB_Name = name;
    OB_Parent = parent;
    OB_Typ = 19;
    Update();
    return nr;
}

int CRecObject::DeleteAll() {
    return DeleteAllRows(EMessageHandling::OneMessage);
}

bool CRecObject::FindName(const QString& name) {
    if (IsTableEmpty()) {
        return false;
    }
    // Follows the current index; if several types share the name, the first in that order is
    // found.
    for (MoveFirst(); !IsEOF(); MoveNext()) {
        if (OB_Name == name) {
            return true;
        }
    }
    return false;
}

bool CRecObject::FindNameType(const QString& name, qint16 type) {
    if (IsTableEmpty()) {
        return false;
    }
    for (MoveFirst(); !IsEOF(); MoveNext()) {
        if (OB_Name == name && OB_Typ == type) {
            return true;
        }
    }
    return false;
}

bool CRecObject::SeekNr(qint16 nr) {
    SetCurrentIndex(QStringLiteral("PrimaryKey"));
    return Seek(QStringLiteral("="), {nr});
}

}  // namespace zv
