#pragma once
#include "CRecordset.h"

namespace zv {

// "Tbl_LnkBildFolder": pictures in picture folders, with their place and a note.
class CRecLnkBildFolder : public CRecordset {
  public:
    explicit CRecLnkBildFolder(const QString& databasePath);

    QString GetDefaultSQL() const override { return QStringLiteral("[Tbl_LnkBildFolder]"); }

    int DeleteAll();
    bool SeekFirstOfBild(qint32 bild);
    // The folder's first picture in its order.
    bool SeekFirstInFolder(qint32 folder);
    bool SeekNr(qint32 nr);

    qint32 LBF_NrFolder = 0;
    qint32 LBF_NrBild = 0;
    qint32 LBF_NrSort = 0;
    qint32 LBF_Nr = 0;
    QString LBF_Note;

  protected:
    void DoFieldExchange(CFieldExchange& fx) override;
};

}  // namespace zv
