/*
 * Stores the nodes of the keyword hierarchy and assigns their numbers. AddNode goes through
 * SaveNode, which rewrites a node it can find and otherwise adds one under the next number.
 * MoveFirstSorted starts a walk in saved tree order, while SeekNr and the adding path of SaveNode
 * switch the index to the primary key.
 */
#include "CRecKeywordTree.h"

#include "CDbException.h"

namespace zv {

CRecKeywordTree::CRecKeywordTree(const QString& databasePath) : CRecordset(databasePath) {}

void CRecKeywordTree::DoFieldExchange(CFieldExchange& fx) {
    fx.Long("KT_Nr", KT_Nr);
    fx.Long("KT_NrParent", KT_NrParent);
    fx.Short("KT_Level", KT_Level);
    fx.Long("KT_SortID", KT_SortID);
    fx.Text("KT_Name", KT_Name);
    fx.Long("KT_NrStichwort", KT_NrStichwort);
}

qint32 CRecKeywordTree::AddNode(qint32 keyword, const QString& name, qint32 parent, qint16 level,
                                qint32 sort) {
    // Number 0 skips the lookup in SaveNode, so this adds a node in each case.
    return SaveNode(0, keyword, name, parent, level, sort);
}

qint32 CRecKeywordTree::SaveNode(qint32 nr, qint32 keyword, const QString& name, qint32 parent, qint16 level,
                                 qint32 sort) {
    if (nr > 0 && SeekNr(nr)) {
        Edit();
    } else {
        // A number that no row has (the caller read it from a tree that changed meanwhile) adds the node
        // anew.
        SetCurrentIndex(QStringLiteral("PrimaryKey"));
        qint32 next = 1;
        try {
            // In primary key order the last row has the highest number: after 12 the new node gets
            // 13, even if lower numbers are free.
            MoveLast();
            next = KT_Nr + 1;
        } catch (const CDbException&) {
            next = 1;  // empty table
        }
        nr = next;
        AddNew();
        KT_Nr = nr;
    }
    KT_NrStichwort = keyword;
    KT_Name = name;
    KT_NrParent = parent;
    KT_Level = level;
    KT_SortID = sort;
    Update();
    return nr;
}

int CRecKeywordTree::DeleteAll() {
    return DeleteAllRows(EMessageHandling::OneMessage);
}

bool CRecKeywordTree::SeekNr(qint32 nr) {
    SetCurrentIndex(QStringLiteral("PrimaryKey"));
    return Seek(QStringLiteral("="), {nr});
}

int CRecKeywordTree::MoveFirstSorted() {
    SetCurrentIndex(QStringLiteral("KeySort"));
    MoveFirst();
    return 1;
}

}  // namespace zv
