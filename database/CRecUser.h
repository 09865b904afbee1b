#pragma once
#include "CRecordset.h"

namespace zv {

// "Tbl_User": accounts of the web gallery.
class CRecUser : public CRecordset {
  public:
    explicit CRecUser(const QString& databasePath);

    QString GetDefaultSQL() const override { return QStringLiteral("[Tbl_User]"); }

    int DeleteAll();
    // Linear scan in "PrimaryKey" order comparing the account exactly; true when positioned on it.
    bool FindAccount(const QString& account);
    bool SeekNr(qint32 nr);

    qint32 US_Nr = 0;
    QString US_Account;
    QString US_Password;
    qint16 US_KeyType = 0;
    QString US_Desrciption;
    bool US_Locked = false;
    qint16 US_NrContent = -1;

  protected:
    void DoFieldExchange(CFieldExchange& fx) override;
};

}  // namespace zv
