#pragma once
#include "CRecordset.h"

namespace zv {

// "Tbl_Objekt": catalog objects of numbered types (camera, lens, country, ...); OB_Nummer is
// unique over all types and assigned as highest + 1.
class CRecObject : public CRecordset {
  public:
    explicit CRecObject(const QString& databasePath);

    QString GetDefaultSQL() const override { return QStringLiteral("[Tbl_Objekt]"); }

    // Trims the name; an empty name gives false and 0. An object of exactly this name (case-sensitive)
    // and type gives false and its number; otherwise it is added: true with the new number.
    bool FindOrAdd(qint16 type, const QString& name, qint16& nr, qint16 parent);
    // Adds a type-19 object (state or municipality) under parent; the name is stored as given.
    qint16 AddRegion(const QString& name, qint16 parent);
    int DeleteAll();
    // Linear scans from the first row comparing names exactly; true when positioned on the row.
    bool FindName(const QString& name);
    bool FindNameType(const QString& name, qint16 type);
    bool SeekNr(qint16 nr);

    QString OB_Name;
    qint16 OB_Typ = 0;
    qint16 OB_Nummer = 0;
    qint16 OB_Parent = 0;

  protected:
    void DoFieldExchange(CFieldExchange& fx) override;
};

}  // namespace zv
