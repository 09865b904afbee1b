// The operations of CDataKeywordTree on the link tables: derivation, build, prune and dissolve.
#include <QHash>
#include <QSet>
#include <algorithm>
#include <initializer_list>

#include "CConnectionRegistry.h"
#include "CDataKeywordTree.h"
#include "CKeywordTreeRows.h"
#include "COpCheckMessageQueue.h"
#include "CRunProgress.h"
#include "CSqliteDatabase.h"

namespace zv {

namespace {

// The SQL texts below write these LBS_Typ values as plain digits, so a changed number must be
// changed in the statements too.
enum : int { kDirect = 0, kDerived = 1, kAbsorbed = 2 };
// Values of LBST_State. Build inserts links as 1, prune marks them 2 or 3 while it works and
// leaves only 0 behind, so the other states carry meaning just between those two steps.
enum : int { kStateDirect = 0, kStateBuilt = 1, kStateDropped = 2, kStateCovered = 3 };

// The table name goes into the SQL text because a bound parameter can't stand for a table name;
// callers pass fixed names.
int CountRows(CSqliteDatabase& db, const QString& table) {
    return db.QueryValue(QStringLiteral("SELECT COUNT(*) FROM %1").arg(table)).toInt();
}

// Read once into a set, so that the derivation can test each path step without a query of its own.
QSet<qint32> ExistingKeywords(CSqliteDatabase& db) {
    QSet<qint32> keywords;
    CSqliteStatement rows = db.Prepare(QStringLiteral("SELECT ST_Nummer FROM Tbl_Stichwort"));
    while (rows.Step()) keywords.insert(rows.ColumnInt(0));
    return keywords;
}

// The keyword-carrying ancestors of a node (the node itself left out).
std::vector<qint32> KeywordAncestors(const CKeywordTreeRows& rows, qint32 node) {
    std::vector<qint32> ancestors;
    const std::vector<qint32> path = rows.PathUp(node);
    // PathUp starts with the node itself, so index 1 is its parent. Text nodes on the way are
    // passed over and don't end the walk.
    for (size_t i = 1; i < path.size(); ++i)
        if (rows.Find(path[i])->keyword > 0) ancestors.push_back(path[i]);
    return ancestors;
}

// The rowid names one single link, even where a picture is linked to the same node twice.
struct NodeLink {
    qint64 rowid;
    qint32 picture;
    int state;
};

// The node links of one node, read before any of them changes.
std::vector<NodeLink> LinksOfNode(CSqliteStatement& query, qint32 node) {
    // The visitors update the table this query reads. Collecting the rows first keeps those writes
    // from changing what the running query returns.
    std::vector<NodeLink> links;
    query.Reset();
    query.BindInt(1, node);
    while (query.Step()) links.push_back({query.ColumnInt64(0), query.ColumnInt(1), query.ColumnInt(2)});
    return links;
}

// Binds the numbers from parameter 1 on and runs the statement to its end.
void RunWith(CSqliteStatement& statement, std::initializer_list<qint64> values) {
    // SQLite refuses new bindings on a statement that is still stepping, so the reset has to come
    // before the first BindInt.
    statement.Reset();
    int index = 0;
    for (qint64 value : values) statement.BindInt(++index, value);
    statement.Execute();
}

// One walk of the pruning: each keyword-carrying node, deepest first, with its keyword ancestors and its
// links; one progress step per node.
template <class Visit>
void WalkKeywordNodes(const CKeywordTreeRows& rows, const std::vector<qint32>& deepestFirst,
                      CSqliteStatement& linksOfNode, CDiaStatus1* progress, Visit visit) {
    CRunProgress run(progress, rows.Count());
    for (qint32 node : deepestFirst) {
        const qint32 keyword = rows.Find(node)->keyword;
        if (keyword > 0) {
            const std::vector<qint32> ancestors = KeywordAncestors(rows, node);
            // The links are read when the walk reaches the node, so states that deeper nodes have
            // just set on it are already seen here.
            for (const NodeLink& link : LinksOfNode(linksOfNode, node)) visit(keyword, ancestors, link, run);
        }
        // Text nodes count as well, because the total given to the progress is the number of all
        // rows.
        run.Advance();
    }
    run.Finish();
}

}  // namespace

void CDataKeywordTree::DeriveKeywordLinks(CSqliteDatabase& db, CDiaStatus1* progress) {
    CWriteRunScope pumping;  // the caller's transaction is open while the progress pumps
    // Old derived links go first, before the early return below, so that they also vanish when no
    // node link is left. Direct links stay untouched.
    db.Exec(QStringLiteral("DELETE FROM Tbl_LnkBildStichwort WHERE LBS_Typ = 1"));
    const int linkCount = CountRows(db, QStringLiteral("Tbl_LnkBildStichwortTree"));
    if (linkCount == 0) return;
    CKeywordTreeRows rows(db);
    const QSet<qint32> keywords = ExistingKeywords(db);
    CRunProgress run(progress, linkCount);
    CSqliteStatement makeText =
        db.Prepare(QStringLiteral("UPDATE Tbl_KeywordTree SET KT_NrStichwort = -1 WHERE KT_Nr = ?"));
    // OR IGNORE lets a row that would break a uniqueness rule pass without an error, for example
    // when two nodes of one picture share an ancestor and yield its keyword twice.
    CSqliteStatement insert =
        db.Prepare(QStringLiteral("INSERT OR IGNORE INTO Tbl_LnkBildStichwort (LBS_BildNr, LBS_StichwortNr, "
                                  "LBS_Typ) VALUES (?, ?, 1)"));
    // Each node's keyword path once; a node whose keyword is gone turns into a text node on the way.
    QHash<qint32, std::vector<qint32>> pathKeywords;
    // The returned reference points into the hash and holds until the next call, which may insert
    // or clear. The loop below finishes with one list before it asks for another.
    auto keywordsOf = [&](qint32 node) -> const std::vector<qint32>& {
        auto it = pathKeywords.find(node);
        if (it != pathKeywords.end()) return *it;
        for (qint32 step : rows.PathUp(node)) {
            const qint32 keyword = rows.Find(step)->keyword;
            if (keyword <= 0 || keywords.contains(keyword)) continue;
            RunWith(makeText, {step});
            rows.MakeTextNode(step);
            pathKeywords.clear();  // other paths through this node lost its keyword too
        }
        // The list is taken after the whole path was checked, so keywords that are gone are no
        // longer in it.
        return *pathKeywords.insert(node, rows.PathKeywords(node));
    };
    // This query may stay open during the loop: the writes go to Tbl_LnkBildStichwort and
    // Tbl_KeywordTree, not to the table being read.
    CSqliteStatement links = db.Prepare(
        QStringLiteral("SELECT LBST_NrBild, LBST_NrContent FROM Tbl_LnkBildStichwortTree ORDER BY LBST_Nr"));
    while (links.Step()) {
        const qint32 picture = links.ColumnInt(0);
        // Example: picture 7 is linked to node 12 with keyword 40, whose parent node 3 has keyword
        // 9. The picture gets the derived links (7, 40) and (7, 9).
        for (qint32 keyword : keywordsOf(links.ColumnInt(1))) RunWith(insert, {picture, keyword});
        run.Advance();
    }
    run.Finish();
}

void CDataKeywordTree::RebuildDerivedKeywordLinks(const QString& databasePath, CDiaStatus1* progress) {
    auto db = CConnectionRegistry::ForPath(databasePath);
    CWriteRunScope pumping;
    CSqliteTransaction transaction(*db);
    // Deleting and deriving again share one transaction; an error leaves before Commit, so the old
    // derived links are not lost.
    DeriveKeywordLinks(*db, progress);
    transaction.Commit();
}

void CDataKeywordTree::BuildTreeLinks(const QString& databasePath, CDiaStatus1* progress) {
    auto db = CConnectionRegistry::ForPath(databasePath);
    CWriteRunScope pumping;
    CSqliteTransaction transaction(*db);
    // Derived links must be gone before the pictures are looked up. Otherwise a picture would be
    // placed at nodes just because an existing node link had given it their keywords.
    db->Exec(QStringLiteral("DELETE FROM Tbl_LnkBildStichwort WHERE LBS_Typ = 1"));
    const CKeywordTreeRows rows(*db);
    CRunProgress run(progress, rows.Count());
    // The type is deliberately not part of the condition: if nodes 12 and 15 both carry keyword
    // 40, the link is already absorbed (type 2) after node 12 and must still be found for node 15.
    CSqliteStatement pictures =
        db->Prepare(QStringLiteral("SELECT LBS_BildNr FROM Tbl_LnkBildStichwort WHERE LBS_StichwortNr = ?"));
    CSqliteStatement placed = db->Prepare(QStringLiteral(
        "SELECT 1 FROM Tbl_LnkBildStichwortTree WHERE LBST_NrBild = ? AND LBST_NrContent = ? LIMIT 1"));
    CSqliteStatement place = db->Prepare(QStringLiteral(
        "INSERT INTO Tbl_LnkBildStichwortTree (LBST_NrBild, LBST_NrContent, LBST_State) VALUES (?, ?, 1)"));
    // Type 2 parks a keyword link that a node link now stands for. PruneTreeLinks later deletes it
    // or turns it back into a direct one.
    CSqliteStatement absorb = db->Prepare(QStringLiteral(
        "UPDATE Tbl_LnkBildStichwort SET LBS_Typ = 2 WHERE LBS_BildNr = ? AND LBS_StichwortNr = ?"));
    for (qint32 node : rows.InSortOrder()) {
        const qint32 keyword = rows.Find(node)->keyword;
        if (keyword > 0) {
            // Collected before the loop, since absorb updates the table that this query reads.
            std::vector<qint32> linked;
            pictures.Reset();
            pictures.BindInt(1, keyword);
            while (pictures.Step()) linked.push_back(pictures.ColumnInt(0));
            for (qint32 picture : linked) {
                placed.Reset();
                placed.BindInt(1, picture);
                placed.BindInt(2, node);
                // A picture already at the node keeps its link and state, and its keyword link is
                // not absorbed on account of this node.
                if (placed.Step()) continue;
                RunWith(place, {picture, node});
                RunWith(absorb, {picture, keyword});
                run.Pump();
            }
        }
        run.Advance();
    }
    run.Finish();
    transaction.Commit();
}

// Relies on what BuildTreeLinks left: built links in state 1 and absorbed keyword links of type 2.
// The three phases must run in this order, as each one reads the states set by the one before.
void CDataKeywordTree::PruneTreeLinks(const QString& databasePath, CDiaStatus1* progress) {
    auto db = CConnectionRegistry::ForPath(databasePath);
    const CKeywordTreeRows rows(*db);
    if (rows.IsEmpty()) return;
    CWriteRunScope pumping;
    CSqliteTransaction transaction(*db);
    CSqliteStatement linksOfNode = db->Prepare(QStringLiteral(
        "SELECT rowid, LBST_NrBild, LBST_State FROM Tbl_LnkBildStichwortTree WHERE LBST_NrContent = ? "
        "ORDER BY LBST_NrBild, rowid"));
    CSqliteStatement hasLink = db->Prepare(QStringLiteral(
        "SELECT 1 FROM Tbl_LnkBildStichwortTree WHERE LBST_NrBild = ? AND LBST_NrContent = ? LIMIT 1"));
    // Addresses links by picture and node and so changes duplicates together, while dropLink below
    // changes one row by its rowid.
    CSqliteStatement setState = db->Prepare(QStringLiteral(
        "UPDATE Tbl_LnkBildStichwortTree SET LBST_State = ? WHERE LBST_NrBild = ? AND LBST_NrContent = ?"));
    CSqliteStatement addDirect = db->Prepare(QStringLiteral(
        "INSERT INTO Tbl_LnkBildStichwortTree (LBST_NrBild, LBST_NrContent, LBST_State) VALUES (?, ?, 0)"));
    CSqliteStatement dropLink =
        db->Prepare(QStringLiteral("UPDATE Tbl_LnkBildStichwortTree SET LBST_State = 2 WHERE rowid = ?"));
    CSqliteStatement makeDirect = db->Prepare(QStringLiteral(
        "UPDATE Tbl_LnkBildStichwort SET LBS_Typ = 0 WHERE LBS_BildNr = ? AND LBS_StichwortNr = ?"));
    // Looks for a link in any state, so one that is already marked as covered still counts as
    // present.
    auto linked = [&](qint32 picture, qint32 node) {
        hasLink.Reset();
        hasLink.BindInt(1, picture);
        hasLink.BindInt(2, node);
        return hasLink.Step();
    };
    auto mark = [&](qint32 picture, qint32 node, int state) { RunWith(setState, {state, picture, node}); };
    const std::vector<qint32> deepestFirst = rows.DeepestFirst();

    // Phase 1: a direct link places the picture at every keyword-carrying ancestor too.
    WalkKeywordNodes(
        rows, deepestFirst, linksOfNode, progress,
        [&](qint32, const std::vector<qint32>& ancestors, const NodeLink& link, CRunProgress& run) {
            // Built links wait for phase 2. Example: picture 7 is directly at node 12 under node
            // 3. It gets a direct link at 3 as well, so a built link at node 13, also under 3,
            // later finds its path complete.
            if (link.state != kStateDirect) return;
            for (qint32 ancestor : ancestors) {
                if (linked(link.picture, ancestor))
                    mark(link.picture, ancestor, kStateDirect);
                else
                    RunWith(addDirect, {link.picture, ancestor});
                run.Pump();
            }
        });

    // Phase 2: deeper links cover the ancestors' links; a built link without its whole keyword path drops.
    WalkKeywordNodes(
        rows, deepestFirst, linksOfNode, progress,
        [&](qint32 keyword, const std::vector<qint32>& ancestors, const NodeLink& link, CRunProgress& run) {
            if (link.state == kStateBuilt) {
                // A node without keyword ancestors counts as complete. Example: picture 7 is
                // linked at nodes 12 and 1 of the path 12, 3, 1 but not at 3, so the link at 12 is
                // dropped and the one at 1 stays.
                const bool complete = std::all_of(ancestors.begin(), ancestors.end(),
                                                  [&](qint32 a) { return linked(link.picture, a); });
                if (!complete) {
                    RunWith(dropLink, {link.rowid});
                    // Takes back the absorbing done by the build. Left at type 2, the keyword link
                    // would be deleted in phase 3 and the picture would lose the keyword.
                    RunWith(makeDirect, {link.picture, keyword});
                    return;
                }
            } else if (link.state != kStateDirect) {
                // A covered link needs no work: the deeper link that covered it has marked the
                // same ancestors further up.
                return;
            }
            for (qint32 ancestor : ancestors) mark(link.picture, ancestor, kStateCovered);
            run.Pump();
        });

    // Phase 3: settle.
    CRunProgress settle(progress, CountRows(*db, QStringLiteral("Tbl_LnkBildStichwortTree")));
    // The order matters: dropped and covered links must be deleted before the remaining states are
    // set to 0, or they would survive as direct links. The absorbed keyword links go too; their
    // keywords return as derived links once DeriveKeywordLinks runs.
    db->Exec(
        QStringLiteral("DELETE FROM Tbl_LnkBildStichwortTree WHERE LBST_State IN (2, 3);"
                       "UPDATE Tbl_LnkBildStichwortTree SET LBST_State = 0 WHERE LBST_State <> 0;"
                       "DELETE FROM Tbl_LnkBildStichwort WHERE LBS_Typ = 2;"));
    settle.Finish();
    transaction.Commit();
}

void CDataKeywordTree::BuildAndDeriveTreeLinks(const QString& databasePath, CDiaStatus1* progress) {
    auto db = CConnectionRegistry::ForPath(databasePath);
    CWriteRunScope pumping;
    // The steps' own transactions become savepoints of this one.
    CSqliteTransaction transaction(*db);
    // The order is fixed: pruning needs the built and absorbed marks, and the derivation must see
    // the final node links to restore the keywords that pruning removed.
    BuildTreeLinks(databasePath, progress);
    PruneTreeLinks(databasePath, progress);
    RebuildDerivedKeywordLinks(databasePath, progress);
    transaction.Commit();
}

void CDataKeywordTree::DissolveTreeLinks(const QString& databasePath, CDiaStatus1* progress) {
    auto db = CConnectionRegistry::ForPath(databasePath);
    CWriteRunScope pumping;
    CSqliteTransaction transaction(*db);
    // Must run before the node links are deleted, because they are its source. It gives each
    // picture the full keyword path, which the update below then turns into direct links.
    DeriveKeywordLinks(*db, progress);
    db->Exec(
        QStringLiteral("UPDATE Tbl_LnkBildStichwort SET LBS_Typ = 0 WHERE LBS_Typ = 1;"
                       "DELETE FROM Tbl_LnkBildStichwortTree;"));
    transaction.Commit();
}

}  // namespace zv
