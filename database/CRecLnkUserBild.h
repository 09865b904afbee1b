#pragma once
#include "CRecordset.h"

namespace zv {

// "Tbl_LnkUserBild": the pictures of each web user, rebuilt by the web transfer.
class CRecLnkUserBild : public CRecordset {
  public:
    explicit CRecLnkUserBild(const QString& databasePath);

    QString GetDefaultSQL() const override { return QStringLiteral("[Tbl_LnkUserBild]"); }

    int DeleteAll();

    qint32 LUB_Nr = 0;
    qint32 LUB_NrUser = 0;
    qint32 LUB_NrBild = 0;

  protected:
    void DoFieldExchange(CFieldExchange& fx) override;
};

}  // namespace zv
