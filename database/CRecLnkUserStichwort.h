#pragma once
#include "CRecordset.h"

namespace zv {

// "Tbl_LnkUserStichwort": the keywords whose pictures a web user may see.
class CRecLnkUserStichwort : public CRecordset {
  public:
    explicit CRecLnkUserStichwort(const QString& databasePath);

    QString GetDefaultSQL() const override { return QStringLiteral("[Tbl_LnkUserStichwort]"); }

    int DeleteAll();
    // Deletes every link of the user.
    void DeleteUser(qint32 user);
    bool SeekFirstOfUser(qint32 user);
    bool SeekNr(qint32 nr);

    qint32 LUK_Nr = 0;
    qint32 LUK_NrUser = 0;
    qint32 LUK_NrStichwort = 0;

  protected:
    void DoFieldExchange(CFieldExchange& fx) override;
};

}  // namespace zv
