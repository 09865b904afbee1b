/*
 * Stores the media that hold image files, with name, label, path and place of storage, and finds
 * one by name or number.
 */
#include "CRecMedium.h"

namespace zv {

CRecMedium::CRecMedium(const QString& databasePath) : CRecordset(databasePath) {}

void CRecMedium::DoFieldExchange(CFieldExchange& fx) {
    fx.Text("ME_Aufbewahrung", ME_Aufbewahrung);
    fx.Text("ME_Beschreibung", ME_Beschreibung);
    fx.Text("ME_Name", ME_Name);
    fx.Short("ME_Nr", ME_Nr);
    fx.Text("ME_Path", ME_Path);
    fx.Text("ME_Label", ME_Label);
}

int CRecMedium::DeleteAll() {
    return DeleteAllRows(EMessageHandling::OneMessage);
}

bool CRecMedium::SeekName(const QString& name) {
    // Changes the current index as well, so a later move follows name order until SeekNr selects
    // the primary key.
    SetCurrentIndex(QStringLiteral("KeyName"));
    return Seek(QStringLiteral("="), {name});
}

bool CRecMedium::SeekNr(qint16 nr) {
    SetCurrentIndex(QStringLiteral("PrimaryKey"));
    return Seek(QStringLiteral("="), {nr});
}

}  // namespace zv
