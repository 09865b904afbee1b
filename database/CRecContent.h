#pragma once
#include "CRecordset.h"

namespace zv {

// "Tbl_Content": entries of the content trees, one tree per picture folder.
class CRecContent : public CRecordset {
  public:
    explicit CRecContent(const QString& databasePath);

    QString GetDefaultSQL() const override { return QStringLiteral("[Tbl_Content]"); }

    int DeleteAll();
    // Deletes every entry of the folder, from the first row to the end in the current order.
    int DeleteFolder(qint32 folder);
    bool SeekNr(qint32 nr);
    // The folder's first entry in saved order (or a later folder's, or false at the end).
    bool SeekFirstInFolder(qint32 folder);

    qint32 CO_Nr = 0;
    qint16 CO_Level = 0;
    qint32 CO_NrParent = 0;
    qint32 CO_SortID = 0;
    QString CO_Name;
    qint32 CO_NrFolder = 0;
    qint32 CO_NrStichwort = 0;

  protected:
    void DoFieldExchange(CFieldExchange& fx) override;
};

}  // namespace zv
