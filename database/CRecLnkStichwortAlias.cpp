/*
 * Links keywords to aliases, with lookups from either side or by link number. FindLink and
 * DeleteStichwort both start at the first row of a run and check the number on each row, since the
 * seeks accept a higher one.
 */
#include "CRecLnkStichwortAlias.h"

namespace zv {

CRecLnkStichwortAlias::CRecLnkStichwortAlias(const QString& databasePath) : CRecordset(databasePath) {}

void CRecLnkStichwortAlias::DoFieldExchange(CFieldExchange& fx) {
    fx.Long("LSA_Nr", LSA_Nr);
    fx.Long("LSA_NrAlias", LSA_NrAlias);
    fx.Long("LSA_NrStichwort", LSA_NrStichwort);
}

int CRecLnkStichwortAlias::DeleteAll() {
    return DeleteAllRows(EMessageHandling::OneMessage);
}

void CRecLnkStichwortAlias::DeleteStichwort(qint32 stichwort) {
    if (SeekFirstOfStichwort(stichwort)) {
        DeleteRowsWhile([&] { return LSA_NrStichwort == stichwort; }, {}, std::nullopt);
    }
}

bool CRecLnkStichwortAlias::FindLink(qint32 alias, qint32 stichwort) {
    if (!SeekFirstOfAlias(alias)) {
        return false;
    }
    // Walks the alias's rows until the keyword matches, the alias changes or the rows end.
    while (!IsEOF() && LSA_NrAlias == alias && LSA_NrStichwort != stichwort) {
        MoveNext();
    }
    // The loop has three ways to end, so the pair is tested again; IsEOF comes first because there
    // is no row to compare at the end.
    return !IsEOF() && LSA_NrAlias == alias && LSA_NrStichwort == stichwort;
}

bool CRecLnkStichwortAlias::SeekFirstOfAlias(qint32 alias) {
    SetCurrentIndex(QStringLiteral("KeyAlias"));
    return Seek(QStringLiteral(">="), {alias});
}

bool CRecLnkStichwortAlias::SeekFirstOfStichwort(qint32 stichwort) {
    SetCurrentIndex(QStringLiteral("KeyStichwort"));
    return Seek(QStringLiteral(">="), {stichwort});
}

bool CRecLnkStichwortAlias::SeekNr(qint32 nr) {
    SetCurrentIndex(QStringLiteral("PrimaryKey"));
    return Seek(QStringLiteral("="), {nr});
}

}  // namespace zv
