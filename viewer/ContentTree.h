#pragma once
#include <QString>
#include <vector>

namespace zv::viewer {

inline constexpr int kUnderRoot = -1;  // a child of "Alle Bilder"
inline constexpr int kTopLevel = -2;   // beside "Alle Bilder": no parent item

// The parent of each content node by the levels in list order: kUnderRoot, kTopLevel or the index of an
// earlier node. Level 1 goes under the root; one deeper than the last node (or any deeper jump) under the
// last node; the same level beside it; a lower level up as many parents as it climbs.
std::vector<int> ContentParents(const std::vector<int>& levels);

// The text of keyword numbers of a selected node and its ancestors, nearest first, each followed by "#"
// ("12#5#7#"); numbers of 0 and less (text nodes) add nothing.
QString KeywordPathText(const std::vector<int>& keywordsUpward);

// The numbers of a keyword text, "12#5#7#" giving 12, 5, 7; a part without leading digits gives 0.
std::vector<int> KeywordNumbers(const QString& text);

}  // namespace zv::viewer
