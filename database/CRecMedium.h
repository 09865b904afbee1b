#pragma once
#include "CRecordset.h"

namespace zv {

// "Tbl_Medium": storage media of image files; 0 in a picture means no medium.
class CRecMedium : public CRecordset {
  public:
    explicit CRecMedium(const QString& databasePath);

    QString GetDefaultSQL() const override { return QStringLiteral("[Tbl_Medium]"); }

    int DeleteAll();
    bool SeekName(const QString& name);
    bool SeekNr(qint16 nr);

    QString ME_Aufbewahrung;
    QString ME_Beschreibung;
    QString ME_Name;
    qint16 ME_Nr = 0;
    QString ME_Path;
    QString ME_Label;

  protected:
    void DoFieldExchange(CFieldExchange& fx) override;
};

}  // namespace zv
