/*
 * Record object for saved search profiles: a successful SeekName positions it on a profile, whose
 * number and name the two fields then hold.
 */
#pragma once
#include "CRecordset.h"

namespace zv {

// "Tbl_Filter": saved search profiles.
class CRecFilter : public CRecordset {
  public:
    explicit CRecFilter(const QString& databasePath);

    QString GetDefaultSQL() const override { return QStringLiteral("[Tbl_Filter]"); }

    int DeleteAll();
    bool SeekName(const QString& name);

    qint32 FI_Nummer = 0;
    QString FI_Name;

  protected:
    void DoFieldExchange(CFieldExchange& fx) override;
};

}  // namespace zv
