/*
 * Checks the two steps behind the content tree: finding a node's parent from a flat list of
 * levels, and turning a node's keywords into "#"-separated text and back into numbers.
 */
#include <gtest/gtest.h>

#include "ContentTree.h"

namespace zv::viewer {
namespace {

TEST(ViewerContentTree, ParentsFollowTheLevels) {
    // A parent is the index of the nearest earlier node with a lower level: in 1,2,3,4,2 the last
    // node gets 0.
    const struct {
        const char* what;
        std::vector<int> levels;
        std::vector<int> parents;
    } cases[] = {
        {"1,2,3,2,1", {1, 2, 3, 2, 1}, {kUnderRoot, 0, 1, 0, kUnderRoot}},
        {"a jump from 1 to 3", {1, 3}, {kUnderRoot, 0}},
        {"siblings", {1, 2, 2, 2}, {kUnderRoot, 0, 0, 0}},
        {"back up two levels", {1, 2, 3, 4, 2}, {kUnderRoot, 0, 1, 2, 0}},
        {"a file starting at level 2", {2, 3, 2}, {kTopLevel, 0, kTopLevel}},
        {"a file starting at level 3", {3, 3}, {kTopLevel, kTopLevel}},
        {"climbing above the root", {1, 2, 3, 0}, {kUnderRoot, 0, 1, kTopLevel}},
        {"no nodes", {}, {}},
    };
    for (const auto& c : cases) EXPECT_EQ(ContentParents(c.levels), c.parents) << c.what;
}

TEST(ViewerContentTree, KeywordTextsAndNumbers) {
    EXPECT_EQ(KeywordPathText({12, 5, 7}), QStringLiteral("12#5#7#"));
    // Text nodes (0 and below) add nothing, so a path of text nodes asks for nothing.
    EXPECT_EQ(KeywordPathText({12, 0, -1, 7}), QStringLiteral("12#7#"));
    EXPECT_EQ(KeywordPathText({0, -1}), QString());
    std::vector<int> deep(25);
    for (int i = 0; i < 25; ++i) deep[static_cast<std::size_t>(i)] = i + 1;
    EXPECT_EQ(KeywordNumbers(KeywordPathText(deep).chopped(1)), deep);  // deeper than 20: every number
    EXPECT_EQ(KeywordNumbers(QStringLiteral("12#5#7")), (std::vector<int>{12, 5, 7}));
    // Reading stops at the first character that is no digit, so "12x" gives 12 and "abc" gives 0;
    // 40000 would not fit in 16 signed bits.
    EXPECT_EQ(KeywordNumbers(QStringLiteral("12x#abc#40000")), (std::vector<int>{12, 0, 40000}));
}

}  // namespace
}  // namespace zv::viewer
