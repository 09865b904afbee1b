#pragma once
#include "CRecordset.h"

namespace zv {

// "Tbl_Version": one row with the database version ("11").
class CRecVersion : public CRecordset {
  public:
    explicit CRecVersion(const QString& databasePath);

    QString GetDefaultSQL() const override { return QStringLiteral("[Tbl_Version]"); }

    QString VE_Nummer;

  protected:
    void DoFieldExchange(CFieldExchange& fx) override;
};

}  // namespace zv
