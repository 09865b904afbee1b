#pragma once
#include "CRecordset.h"

namespace zv {

// "Tbl_LnkBildStichwort": pictures to keywords, one row per pair. LBS_Typ 0 marks the picture's own
// keywords, 1 and 2 links that the keyword-tree operations make and remove as a group.
class CRecLnkBildStichwort : public CRecordset {
  public:
    explicit CRecLnkBildStichwort(const QString& databasePath);

    QString GetDefaultSQL() const override { return QStringLiteral("[Tbl_LnkBildStichwort]"); }

    int DeleteAll();
    // Deletes the picture's links of the kind.
    void DeleteBildLinksOfType(qint32 bild, quint8 typ);
    // Deletes every link of the kind, from the first row to the end in the current order.
    void DeleteLinksOfType(quint8 typ);
    // The number of pictures linked to the keyword, of any kind.
    int CountStichwort(qint32 stichwort);
    bool SeekFirstOfBild(qint32 bild);
    bool SeekLink(qint32 bild, qint32 stichwort);
    bool SeekFirstOfStichwort(qint32 stichwort);

    qint32 LBS_BildNr = 0;
    qint32 LBS_StichwortNr = 0;
    quint8 LBS_Typ = 0;

  protected:
    void DoFieldExchange(CFieldExchange& fx) override;
};

}  // namespace zv
