#pragma once
class QComboBox;
#include "CRecordset.h"

namespace zv {

// "Tbl_Medium": storage media of image files; 0 in a picture means no medium.
class CRecMedium : public CRecordset {
  public:
    explicit CRecMedium(const QString& databasePath);

    QString GetDefaultSQL() const override { return QStringLiteral("[Tbl_Medium]"); }

    // Opens and closes the record object itself: appends "name (path)" of every medium to the box (it
    // is not emptied first) with the number as item data, and selects the given medium, else the first
    // entry. With no media nothing is added or selected.
    void FillComboBox(QComboBox* box, qint16 select);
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
