/*
 * Stores edited trees by walking them depth-first and writing one row per entry. The setters only
 * take over the trees; Run opens one transaction and calls a save method for each tree that was
 * set. Both methods look up the keyword by label and pass an entry's row number down as its
 * children's parent. The keyword tree is updated in place by marking and sweeping, whereas the
 * content rows of the folder are deleted and inserted again.
 */
#include "COpContentMergeSave.h"

#include <functional>
#include <utility>

#include "CConnectionRegistry.h"
#include "CDataKeywordTree.h"
#include "CRecKeywordTree.h"
#include "CSqliteDatabase.h"

namespace zv {

namespace {

// The number of the keyword called name (letter case ignored), -1 when there is none.
qint32 KeywordNamed(CSqliteStatement& query, const QString& name) {
    // The statement is shared by all entries of a walk and still stands on the previous lookup's
    // row.
    query.Reset();
    query.BindText(1, name);
    return query.Step() ? query.ColumnInt(0) : -1;
}

}  // namespace

COpContentMergeSave::COpContentMergeSave(const QString& databasePath) : m_databasePath(databasePath) {}

void COpContentMergeSave::SetKeywordTree(std::vector<CMergeNode> entries, bool entriesDeleted) {
    m_keywordTree = std::move(entries);
    m_keywordEntriesDeleted = entriesDeleted;
}

void COpContentMergeSave::SetContentTree(qint32 folder, std::vector<CMergeNode> entries) {
    m_folder = folder;
    m_contentTree = std::move(entries);
}

void COpContentMergeSave::Run(CDiaStatus1* progress) {
    auto db = CConnectionRegistry::ForPath(m_databasePath);
    CSqliteTransaction transaction(*db);
    // A tree that was set but is empty still counts as set: its rows are then all removed, while a
    // tree never set is left alone.
    if (m_keywordTree) SaveKeywordTree(*db, progress);
    if (m_contentTree) SaveContentTree(*db);
    transaction.Commit();
}

void COpContentMergeSave::SaveKeywordTree(CSqliteDatabase& db, CDiaStatus1* progress) {
    // Marks every row as unvisited. Saved entries get a depth of 1 or more, so a row still at 0 or
    // below after the walk is no longer in the tree.
    db.Exec(QStringLiteral("UPDATE Tbl_KeywordTree SET KT_Level = -1"));
    CSqliteStatement keyword =
        db.Prepare(QStringLiteral("SELECT ST_Nummer FROM Tbl_Stichwort WHERE ST_Name = ?"));
    CRecKeywordTree rs(m_databasePath);
    rs.Open();
    qint32 sort = 0;
    const std::function<void(const CMergeNode&, qint32, int)> save = [&](const CMergeNode& node,
                                                                         qint32 parent, int depth) {
        // An entry is saved before its children because they need its number. For A with child B,
        // followed by C, the sort positions are 1, 2, 3 and the depths 1, 2, 1.
        const qint32 nr = rs.SaveNode(node.nr, KeywordNamed(keyword, node.label), node.label, parent,
                                      qint16(depth), ++sort);
        for (const CMergeNode& child : node.children) save(child, nr, depth + 1);
    };
    for (const CMergeNode& node : *m_keywordTree) save(node, 0, 1);
    rs.Close();
    // The entries the user removed: their rows and the pictures placed at them.
    db.Exec(
        QStringLiteral("DELETE FROM Tbl_LnkBildStichwortTree WHERE LBST_NrContent IN "
                       "(SELECT KT_Nr FROM Tbl_KeywordTree WHERE KT_Level <= 0)"));
    // The picture links had to go first, since they are found through the rows deleted here.
    db.Exec(QStringLiteral("DELETE FROM Tbl_KeywordTree WHERE KT_Level <= 0"));
    if (m_keywordEntriesDeleted) CDataKeywordTree::DeriveKeywordLinks(db, progress);
}

void COpContentMergeSave::SaveContentTree(CSqliteDatabase& db) {
    CSqliteStatement clear = db.Prepare(QStringLiteral("DELETE FROM Tbl_Content WHERE CO_NrFolder = ?"));
    clear.BindInt(1, m_folder);
    clear.Execute();
    CSqliteStatement keyword =
        db.Prepare(QStringLiteral("SELECT ST_Nummer FROM Tbl_Stichwort WHERE ST_Name = ?"));
    CSqliteStatement insert = db.Prepare(
        QStringLiteral("INSERT INTO Tbl_Content (CO_Level, CO_NrParent, CO_SortID, CO_Name, CO_NrFolder, "
                       "CO_NrStichwort) VALUES (?, ?, ?, ?, ?, ?)"));
    qint32 sort = 0;
    const std::function<void(const CMergeNode&, qint32, int)> save = [&](const CMergeNode& node,
                                                                         qint32 parent, int depth) {
        const qint32 keywordNr = KeywordNamed(keyword, node.label);
        insert.Reset();
        insert.BindInt(1, depth);
        insert.BindInt(2, parent);
        insert.BindInt(3, ++sort);
        insert.BindText(4, node.label);
        insert.BindInt(5, m_folder);
        insert.BindInt(6, keywordNr);
        insert.Execute();
        // Has to be read before the children are saved, because their inserts change the last row
        // id.
        const auto nr = qint32(db.LastInsertRowId());
        for (const CMergeNode& child : node.children) save(child, nr, depth + 1);
    };
    for (const CMergeNode& node : *m_contentTree) save(node, 0, 1);
}

}  // namespace zv
