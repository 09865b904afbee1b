#pragma once
#include "CRecordset.h"

namespace zv {

// "Tbl_Stichwort": the keywords; ST_Nummer is assigned as highest + 1.
class CRecStichwort : public CRecordset {
  public:
    explicit CRecStichwort(const QString& databasePath);

    QString GetDefaultSQL() const override { return QStringLiteral("[Tbl_Stichwort]"); }

    // The one way a keyword is made: under the next number (highest + 1, 1 on an empty table), with the
    // name as given. hidden keywords are not written into image metadata. Returns the number.
    static qint32 Create(CSqliteDatabase& db, const QString& name, bool hidden = false);
    // Trims the name; an empty name gives false and 0. An existing keyword (letter case ignored) gives
    // false and its number; otherwise the keyword is added and the result is true with its number.
    bool FindOrAdd(const QString& name, qint32& nr);
    int DeleteAll();
    int DeleteName(const QString& name);
    qint32 GetNewNr();
    bool SeekName(const QString& name);
    bool SeekNr(qint32 nr);

    QString ST_Name;
    bool ST_New = false;
    qint32 ST_Nummer = 0;
    qint32 ST_Parent = 0;
    bool ST_OnlineDB = false;

  protected:
    void DoFieldExchange(CFieldExchange& fx) override;
};

}  // namespace zv
