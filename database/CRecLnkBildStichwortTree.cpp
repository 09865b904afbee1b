/*
 * Links pictures to nodes of the keyword tree. Seeks by picture or by node use separate indexes,
 * and DeleteBild removes the run of rows that SeekFirstOfBild starts.
 */
#include "CRecLnkBildStichwortTree.h"

namespace zv {

CRecLnkBildStichwortTree::CRecLnkBildStichwortTree(const QString& databasePath) : CRecordset(databasePath) {}

void CRecLnkBildStichwortTree::DoFieldExchange(CFieldExchange& fx) {
    fx.Long("LBST_Nr", LBST_Nr);
    fx.Long("LBST_NrBild", LBST_NrBild);
    fx.Long("LBST_NrContent", LBST_NrContent);
    fx.Byte("LBST_State", LBST_State);
}

int CRecLnkBildStichwortTree::DeleteAll() {
    return DeleteAllRows(EMessageHandling::Pump);
}

void CRecLnkBildStichwortTree::DeleteBild(qint32 bild) {
    if (SeekFirstOfBild(bild)) {
        // The seek may have landed on a higher picture number; the test then fails on the first
        // row. The empty second argument adds no further condition.
        DeleteRowsWhile([&] { return LBST_NrBild == bild; }, {}, std::nullopt);
    }
}

bool CRecLnkBildStichwortTree::SeekFirstOfBild(qint32 bild) {
    SetCurrentIndex(QStringLiteral("KeyBild"));
    return Seek(QStringLiteral(">="), {bild});
}

bool CRecLnkBildStichwortTree::SeekLink(qint32 bild, qint32 node) {
    SetCurrentIndex(QStringLiteral("KeyBild"));
    // KeyBild holds picture, then node, so both values name one link, while SeekFirstOfBild passes
    // the picture alone.
    return Seek(QStringLiteral("="), {bild, node});
}

bool CRecLnkBildStichwortTree::SeekFirstOfContent(qint32 node) {
    SetCurrentIndex(QStringLiteral("KeyContent"));
    return Seek(QStringLiteral(">="), {node});
}

}  // namespace zv
