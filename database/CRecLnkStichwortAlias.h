#pragma once
#include "CRecordset.h"

namespace zv {

// "Tbl_LnkStichwortAlias": keywords to aliases.
class CRecLnkStichwortAlias : public CRecordset {
  public:
    explicit CRecLnkStichwortAlias(const QString& databasePath);

    QString GetDefaultSQL() const override { return QStringLiteral("[Tbl_LnkStichwortAlias]"); }

    int DeleteAll();
    // Deletes every link of the keyword.
    void DeleteStichwort(qint32 stichwort);
    // True when exactly this pair exists; then positioned on it.
    bool FindLink(qint32 alias, qint32 stichwort);
    bool SeekFirstOfAlias(qint32 alias);
    bool SeekFirstOfStichwort(qint32 stichwort);
    bool SeekNr(qint32 nr);

    qint32 LSA_Nr = 0;
    qint32 LSA_NrAlias = 0;
    qint32 LSA_NrStichwort = 0;

  protected:
    void DoFieldExchange(CFieldExchange& fx) override;
};

}  // namespace zv
