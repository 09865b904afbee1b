/*
 * Record object for one criterion of a saved search profile, whose fields are exchanged with a
 * database row.
 */
#pragma once
#include "CRecordset.h"

namespace zv {

// "Tbl_FilterDetail": the criteria of a saved search profile.
class CRecFilterDetail : public CRecordset {
  public:
    explicit CRecFilterDetail(const QString& databasePath);

    QString GetDefaultSQL() const override { return QStringLiteral("[Tbl_FilterDetail]"); }

    int DeleteAll();
    bool SeekNr(qint32 filter, qint32 kriterium);

    // Forms, together with FD_NrKriterium, the pair that SeekNr looks up in the primary key.
    qint32 FD_NrFilter = 0;
    qint32 FD_NrKriterium = 0;
    qint16 FD_Typ = 0;
    qint32 FD_NrObjekt = 0;
    QString FD_Text;
    qint16 FD_Relation = 0;
    qint16 FD_Operation = 0;

  protected:
    void DoFieldExchange(CFieldExchange& fx) override;
};

}  // namespace zv
