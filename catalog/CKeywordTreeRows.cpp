/*
 * Reads the keyword-tree table once and answers questions about ancestors and order from memory.
 * m_rows holds the rows by ascending KT_Nr and m_index maps a node number to its position there.
 * PathUp follows the parent numbers through Find, and PathKeywords builds on it.
 */
#include "CKeywordTreeRows.h"

#include <algorithm>

#include "CSqliteDatabase.h"

namespace zv {

CKeywordTreeRows::CKeywordTreeRows(CSqliteDatabase& db) {
    CSqliteStatement rows =
        db.Prepare(QStringLiteral("SELECT KT_Nr, KT_NrParent, KT_Level, KT_SortID, KT_NrStichwort FROM "
                                  "Tbl_KeywordTree ORDER BY KT_Nr"));
    while (rows.Step()) {
        // The size before the append is the position the new row will get: 0 for the first row.
        // Positions stay valid when the vector grows, which pointers would not.
        m_index.insert(rows.ColumnInt(0), int(m_rows.size()));
        m_rows.push_back(
            {rows.ColumnInt(0), rows.ColumnInt(1), rows.ColumnInt(2), rows.ColumnInt(3), rows.ColumnInt(4)});
    }
}

const CKeywordTreeRows::Row* CKeywordTreeRows::Find(qint32 nr) const {
    const auto it = m_index.constFind(nr);
    return it == m_index.constEnd() ? nullptr : &m_rows[*it];
}

std::vector<qint32> CKeywordTreeRows::PathUp(qint32 nr) const {
    std::vector<qint32> path;
    for (const Row* row = Find(nr); row; row = row->parent > 0 ? Find(row->parent) : nullptr) {
        // Ends a cycle of parents: with 5 below 7 and 7 below 5, the path from 5 is 5, 7.
        if (std::find(path.begin(), path.end(), row->nr) != path.end()) break;
        path.push_back(row->nr);
        // The path includes the node itself, so it ends at 20 entries: the node and 19 ancestors.
        if (int(path.size()) > kMaxAncestors) break;
    }
    return path;
}

std::vector<qint32> CKeywordTreeRows::PathKeywords(qint32 nr) const {
    std::vector<qint32> keywords;
    for (qint32 node : PathUp(nr)) {
        // Find cannot return null here, because PathUp lists only nodes that have a row.
        const qint32 keyword = Find(node)->keyword;
        if (keyword > 0 && std::find(keywords.begin(), keywords.end(), keyword) == keywords.end())
            keywords.push_back(keyword);
    }
    return keywords;
}

std::vector<qint32> CKeywordTreeRows::InSortOrder() const {
    std::vector<const Row*> sorted;
    sorted.reserve(m_rows.size());
    for (const Row& row : m_rows) sorted.push_back(&row);
    // Stable, so nodes with equal sort values stay in order of their numbers.
    std::stable_sort(sorted.begin(), sorted.end(),
                     [](const Row* a, const Row* b) { return a->sort < b->sort; });
    std::vector<qint32> result;
    result.reserve(sorted.size());
    for (const Row* row : sorted) result.push_back(row->nr);
    return result;
}

std::vector<qint32> CKeywordTreeRows::DeepestFirst() const {
    std::vector<const Row*> sorted;
    sorted.reserve(m_rows.size());
    for (const Row& row : m_rows) sorted.push_back(&row);
    // Nodes 3, 4, 5 on levels 2, 1, 2 come out as 3, 5, 4.
    std::stable_sort(sorted.begin(), sorted.end(),
                     [](const Row* a, const Row* b) { return a->level > b->level; });
    std::vector<qint32> result;
    result.reserve(sorted.size());
    for (const Row* row : sorted) result.push_back(row->nr);
    return result;
}

// Changes the copy in memory and not the table. PathKeywords then passes over the node; an unknown
// number is ignored.
void CKeywordTreeRows::MakeTextNode(qint32 nr) {
    const auto it = m_index.constFind(nr);
    if (it != m_index.constEnd()) m_rows[*it].keyword = -1;
}

}  // namespace zv
