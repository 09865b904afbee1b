#pragma once
#include <QString>
#include <vector>

#include "CSearchCriterion.h"

namespace zv {

// The longest walk up the keyword tree; a cycle in stored data ends there.
inline constexpr int kMaxKeywordPathSteps = 19;

// The keywords on the path from the keyword-tree node up to the root, the node's own first: each node
// whose KT_NrStichwort names an existing keyword (greater than 0). The walk follows KT_NrParent while it
// is greater than 0 and the node exists, at most kMaxKeywordPathSteps steps up.
std::vector<int> PathKeywords(const QString& databasePath, int node);

// The criteria "Stichwort = ..." of the same path: "ODER" after the keyword of the top node (whose parent
// is 0 or less), "UND" after the others.
std::vector<CSearchCriterion> KeywordPathCriteria(const QString& databasePath, int node);

}  // namespace zv
