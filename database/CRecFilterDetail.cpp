/*
 * Reads and writes the single criteria of saved search profiles, each addressed by profile number
 * and criterion number together.
 */
#include "CRecFilterDetail.h"

namespace zv {

CRecFilterDetail::CRecFilterDetail(const QString& databasePath) : CRecordset(databasePath) {}

void CRecFilterDetail::DoFieldExchange(CFieldExchange& fx) {
    fx.Long("FD_NrFilter", FD_NrFilter);
    fx.Long("FD_NrKriterium", FD_NrKriterium);
    fx.Short("FD_Typ", FD_Typ);
    fx.Long("FD_NrObjekt", FD_NrObjekt);
    fx.Text("FD_Text", FD_Text);
    fx.Short("FD_Relation", FD_Relation);
    fx.Short("FD_Operation", FD_Operation);
}

int CRecFilterDetail::DeleteAll() {
    return DeleteAllRows(EMessageHandling::OneMessage);
}

bool CRecFilterDetail::SeekNr(qint32 filter, qint32 kriterium) {
    SetCurrentIndex(QStringLiteral("PrimaryKey"));
    // The values follow the column order of the key: swapping filter 3 and criterion 7 would look
    // for criterion 3 of filter 7.
    return Seek(QStringLiteral("="), {filter, kriterium});
}

}  // namespace zv
