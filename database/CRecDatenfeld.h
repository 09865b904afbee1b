#pragma once
#include "CRecordset.h"

namespace zv {

// "Tbl_Datenfeld": the names of the picture fields.
class CRecDatenfeld : public CRecordset {
  public:
    explicit CRecDatenfeld(const QString& databasePath);

    QString GetDefaultSQL() const override { return QStringLiteral("[Tbl_Datenfeld]"); }

    int DeleteAll();
    bool SeekNr(qint16 nr);
    // Adds the missing standard field rows, rewrites the names of those whose name is fixed, and
    // removes the rows that are no longer used. Works on the opened record object.
    void EnsureStandardRows();

    qint16 Fld_Nummer = 0;
    QString Fld_Name;

  protected:
    void DoFieldExchange(CFieldExchange& fx) override;
};

}  // namespace zv
