#pragma once
#include "CRecordset.h"

namespace zv {

// "Tbl_LnkBildBild": pictures to pictures; kept, backed up and restored only.
class CRecLnkBildBild : public CRecordset {
  public:
    explicit CRecLnkBildBild(const QString& databasePath);

    QString GetDefaultSQL() const override { return QStringLiteral("[Tbl_LnkBildBild]"); }

    int DeleteAll();
    bool SeekNr(qint32 nr);

    qint32 LBB_Nr = 0;
    qint32 LBB_NrBildChild = 0;
    qint32 LBB_NrBildParent = 0;

  protected:
    void DoFieldExchange(CFieldExchange& fx) override;
};

}  // namespace zv
