/*
 * Links pictures to keywords and deletes or counts these links by picture, keyword or type. The
 * SeekFirst methods position on the start of a run of equal numbers, and the methods built on them
 * stop where the number changes.
 */
#include "CRecLnkBildStichwort.h"

namespace zv {

CRecLnkBildStichwort::CRecLnkBildStichwort(const QString& databasePath) : CRecordset(databasePath) {}

void CRecLnkBildStichwort::DoFieldExchange(CFieldExchange& fx) {
    fx.Long("LBS_BildNr", LBS_BildNr);
    fx.Long("LBS_StichwortNr", LBS_StichwortNr);
    fx.Byte("LBS_Typ", LBS_Typ);
}

int CRecLnkBildStichwort::DeleteAll() {
    return DeleteAllRows(EMessageHandling::Pump);
}

void CRecLnkBildStichwort::DeleteBildLinksOfType(qint32 bild, quint8 typ) {
    if (!SeekFirstOfBild(bild)) {
        return;
    }
    // The first test ends the run at the next picture; the second picks the rows to delete,
    // because the type is not part of the seek.
    DeleteRowsWhile([&] { return LBS_BildNr == bild; }, [&] { return LBS_Typ == typ; },
                    EMessageHandling::Pump);
}

void CRecLnkBildStichwort::DeleteLinksOfType(quint8 typ) {
    DeleteMatchingRows([&] { return LBS_Typ == typ; }, EMessageHandling::Pump);
}

int CRecLnkBildStichwort::CountStichwort(qint32 stichwort) {
    int count = 0;
    if (IsTableEmpty() || !SeekFirstOfStichwort(stichwort)) {
        return 0;
    }
    // With links of pictures 3 and 8 to keyword 5 and one to keyword 6, counting 5 gives 2 and
    // leaves the record on the row of keyword 6.
    while (!IsEOF() && LBS_StichwortNr == stichwort) {
        ++count;
        MoveNext();
    }
    return count;
}

bool CRecLnkBildStichwort::SeekFirstOfBild(qint32 bild) {
    SetCurrentIndex(QStringLiteral("PrimaryKey"));
    return Seek(QStringLiteral(">="), {bild});
}

bool CRecLnkBildStichwort::SeekLink(qint32 bild, qint32 stichwort) {
    SetCurrentIndex(QStringLiteral("PrimaryKey"));
    return Seek(QStringLiteral("="), {bild, stichwort});
}

bool CRecLnkBildStichwort::SeekFirstOfStichwort(qint32 stichwort) {
    SetCurrentIndex(QStringLiteral("KeyStichwort"));
    return Seek(QStringLiteral(">="), {stichwort});
}

}  // namespace zv
