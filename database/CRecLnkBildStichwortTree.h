/*
 * Record object for the links between pictures and keyword-tree nodes, reachable from either side.
 */
#pragma once
#include "CRecordset.h"

namespace zv {

// "Tbl_LnkBildStichwortTree": pictures to keyword-tree nodes.
class CRecLnkBildStichwortTree : public CRecordset {
  public:
    explicit CRecLnkBildStichwortTree(const QString& databasePath);

    QString GetDefaultSQL() const override { return QStringLiteral("[Tbl_LnkBildStichwortTree]"); }

    int DeleteAll();
    // Deletes every link of the picture.
    void DeleteBild(qint32 bild);
    // True can also mean a row of a higher number, here and in SeekFirstOfContent; compare the
    // field before using the row.
    bool SeekFirstOfBild(qint32 bild);
    bool SeekLink(qint32 bild, qint32 node);
    bool SeekFirstOfContent(qint32 node);

    qint32 LBST_Nr = 0;
    qint32 LBST_NrBild = 0;
    qint32 LBST_NrContent = 0;
    quint8 LBST_State = 0;

  protected:
    void DoFieldExchange(CFieldExchange& fx) override;
};

}  // namespace zv
