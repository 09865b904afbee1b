#pragma once
#include "CRecordset.h"

namespace zv {

// "Tbl_Folder": picture folders; FO_Nr is assigned by the database, 0 is the folder "Main".
class CRecFolder : public CRecordset {
  public:
    explicit CRecFolder(const QString& databasePath);

    QString GetDefaultSQL() const override { return QStringLiteral("[Tbl_Folder]"); }

    int DeleteAll();
    bool SeekName(const QString& name);
    bool SeekNr(qint32 nr);

    qint32 FO_Nr = 0;
    QString FO_Name;
    QString FO_Beschreibung;
    bool FO_AutoMode = false;
    qint32 FO_Duration = 0;
    bool FO_Repeat = false;

  protected:
    void DoFieldExchange(CFieldExchange& fx) override;
};

}  // namespace zv
