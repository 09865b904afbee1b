/*
 * Stores which pictures lie in which folder and offers three ways in: by picture, by folder in
 * sort order, and by link number.
 */
#include "CRecLnkBildFolder.h"

namespace zv {

CRecLnkBildFolder::CRecLnkBildFolder(const QString& databasePath) : CRecordset(databasePath) {}

void CRecLnkBildFolder::DoFieldExchange(CFieldExchange& fx) {
    fx.Long("LBF_NrFolder", LBF_NrFolder);
    fx.Long("LBF_NrBild", LBF_NrBild);
    fx.Long("LBF_NrSort", LBF_NrSort);
    fx.Long("LBF_Nr", LBF_Nr);
    fx.Text("LBF_Note", LBF_Note);
}

int CRecLnkBildFolder::DeleteAll() {
    return DeleteAllRows(EMessageHandling::OneMessage);
}

bool CRecLnkBildFolder::SeekFirstOfBild(qint32 bild) {
    SetCurrentIndex(QStringLiteral("KeyBild"));
    // With >= a picture without links gives the row of the next higher picture, so true alone does
    // not prove a match; callers compare LBF_NrBild.
    return Seek(QStringLiteral(">="), {bild});
}

bool CRecLnkBildFolder::SeekFirstInFolder(qint32 folder) {
    SetCurrentIndex(QStringLiteral("KeySort"));
    return Seek(QStringLiteral(">="), {folder});
}

bool CRecLnkBildFolder::SeekNr(qint32 nr) {
    SetCurrentIndex(QStringLiteral("PrimaryKey"));
    return Seek(QStringLiteral("="), {nr});
}

}  // namespace zv
