#pragma once
#include "CRecordset.h"

namespace zv {

// "Tbl_KeywordTree": nodes of the keyword hierarchy; KT_SortID orders the saved tree depth-first.
class CRecKeywordTree : public CRecordset {
  public:
    explicit CRecKeywordTree(const QString& databasePath);

    QString GetDefaultSQL() const override { return QStringLiteral("[Tbl_KeywordTree]"); }

    // Adds a node numbered highest + 1 (1 in an empty table) and returns its number.
    qint32 AddNode(qint32 keyword, const QString& name, qint32 parent, qint16 level, qint32 sort);
    // Rewrites node nr when it is above 0 and exists; otherwise adds a new node. Returns the number.
    qint32 SaveNode(qint32 nr, qint32 keyword, const QString& name, qint32 parent, qint16 level, qint32 sort);
    int DeleteAll();
    bool SeekNr(qint32 nr);
    // "KeySort" and the first row; raises on an empty table.
    int MoveFirstSorted();

    qint32 KT_Nr = 0;
    qint32 KT_NrParent = 0;
    qint16 KT_Level = 0;
    qint32 KT_SortID = 0;
    QString KT_Name;
    qint32 KT_NrStichwort = -1;

  protected:
    void DoFieldExchange(CFieldExchange& fx) override;
};

}  // namespace zv
