/*
 * Reads the path from a keyword-tree node up to the root and returns it as plain keyword numbers
 * or as search criteria. Both functions share WalkUp, which does the database work, and leave out
 * nodes without an existing keyword.
 */
#include "KeywordPath.h"

#include "CConnectionRegistry.h"
#include "CSqliteDatabase.h"
#include "CSqliteStatement.h"
#include "SearchFieldTypes.h"

namespace zv {

namespace {

struct PathNode {
    int keyword;  // an existing keyword, or -1
    int parent;
};

std::vector<PathNode> WalkUp(const QString& databasePath, int node) {
    const auto db = CConnectionRegistry::ForPath(databasePath);
    // A node without an existing keyword yields -1 instead of no row, so the walk can still go on
    // to its parent.
    CSqliteStatement read = db->Prepare(QStringLiteral(
        "SELECT t.KT_NrParent, CASE WHEN t.KT_NrStichwort > 0 AND EXISTS (SELECT 1 FROM Tbl_Stichwort "
        "WHERE ST_Nummer = t.KT_NrStichwort) THEN t.KT_NrStichwort ELSE -1 END "
        "FROM Tbl_KeywordTree t WHERE t.KT_Nr = ?"));
    std::vector<PathNode> path;
    for (int step = 0; step <= kMaxKeywordPathSteps && node > 0; ++step) {
        read.Reset();
        read.BindInt(1, node);
        if (!read.Step()) break;
        path.push_back({read.ColumnInt(1), read.ColumnInt(0)});
        node = path.back().parent;
    }
    return path;
}

}  // namespace

std::vector<int> PathKeywords(const QString& databasePath, int node) {
    std::vector<int> keywords;
    for (const PathNode& step : WalkUp(databasePath, node))
        if (step.keyword > 0) keywords.push_back(step.keyword);
    return keywords;
}

// For keywords 12 and 5 with 5 at the top node, the result is 12 (and), 5 (or). If the top node
// has no keyword, the last criterion keeps "and".
std::vector<CSearchCriterion> KeywordPathCriteria(const QString& databasePath, int node) {
    std::vector<CSearchCriterion> criteria;
    for (const PathNode& step : WalkUp(databasePath, node))
        if (step.keyword > 0)
            criteria.push_back(
                {kSearchTypeKeyword, 0, step.keyword, {}, step.parent <= 0 ? kRelationOr : kRelationAnd});
    return criteria;
}

}  // namespace zv
