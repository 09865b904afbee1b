/*
 * Checks the list model behind the folder window without a window or database: moving, inserting,
 * removing, navigating and searching rows. Marks and focus are separate states that travel with
 * their rows, and the tests follow both through each change of the list. Rows are recognised by
 * their link number, which stays the same while their index changes. Most tests build a fresh list
 * with MakeRows and compare the resulting order with one written by Links.
 */
#include <gtest/gtest.h>

#include "CFolderRows.h"

namespace zv {
namespace {

using ENav = CFolderRows::ENav;

// Row i gets the link number 100 + i, so a link tells where its row stood at the start.
CFolderRows MakeRows(int count) {
    CFolderRows rows;
    for (int i = 0; i < count; ++i)
        rows.Append({QString::number(i), QStringLiteral("Bild %1").arg(i), 100 + i, 200 + i});
    return rows;
}

// Turns starting positions into link numbers: {0, 2} becomes {100, 102}.
std::vector<qint32> Links(std::initializer_list<int> rows) {
    std::vector<qint32> links;
    for (int r : rows) links.push_back(100 + r);
    return links;
}

// A move returns true as soon as a row is marked, even if the marked rows are stopped at the edge;
// false means that nothing was marked. A marked row at the edge stops the whole move, so in the
// case {0, 4} row 4 stays too.
TEST(FolderRows, MovingMarkedRows) {
    struct Case {
        const char* what;
        std::vector<int> marked;
        bool up;
        std::vector<qint32> order;
        std::vector<int> markedAfter;
    };
    // In the first case row 4 passes above the marked pair, which gives 0 1 4 2 3 and marks at 3
    // and 4.
    const Case cases[] = {
        {"rows 2 and 3 down", {2, 3}, false, Links({0, 1, 4, 2, 3, 5, 6, 7, 8, 9}), {3, 4}},
        {"rows 2 and 3 up", {2, 3}, true, Links({0, 2, 3, 1, 4, 5, 6, 7, 8, 9}), {1, 2}},
        {"first row marked: nothing moves", {0, 4}, true, Links({0, 1, 2, 3, 4, 5, 6, 7, 8, 9}), {0, 4}},
        {"last row marked: nothing moves", {5, 9}, false, Links({0, 1, 2, 3, 4, 5, 6, 7, 8, 9}), {5, 9}},
        {"rows apart move each", {1, 5}, true, Links({1, 0, 2, 3, 5, 4, 6, 7, 8, 9}), {0, 4}},
    };
    for (const Case& c : cases) {
        CFolderRows rows = MakeRows(10);
        for (int i : c.marked) rows.SetSelected(i, true);
        EXPECT_TRUE(c.up ? rows.MoveUp() : rows.MoveDown()) << c.what;
        EXPECT_EQ(rows.Links(), c.order) << c.what;
        EXPECT_EQ(rows.SelectedIndexes(), c.markedAfter) << c.what;
        EXPECT_EQ(rows.Count(), 10);
    }
    CFolderRows none = MakeRows(3);
    EXPECT_FALSE(none.MoveUp());
    EXPECT_FALSE(none.MoveDown());
}

TEST(FolderRows, TheFocusTravelsWithItsRow) {
    CFolderRows rows = MakeRows(5);
    rows.SelectOnly(2);
    for (int i = 0; i < 10; ++i) rows.MoveUp();  // "10 Auf": each step checks the marking again
    // Two steps bring row 2 to the top; the other eight find the first row marked and change
    // nothing.
    EXPECT_EQ(rows.Focus(), 0);
    EXPECT_EQ(rows.Row(0).link, 102);
    rows.MoveDown();
    EXPECT_EQ(rows.FocusedSelection(), 1);
}

// InsertBehindFocus returns the index of the inserted row. Eight rows end at index 7, so the first
// one lands at 8; with row 4 focused the next lands at 5 and becomes the marked and focused row.
// Ten rows are then in the list, so the third is appended at 10.
TEST(FolderRows, AddedRowsGoBehindTheFocusedRow) {
    CFolderRows rows = MakeRows(8);
    EXPECT_EQ(rows.InsertBehindFocus({{QStringLiteral("N1"), QString(), 500}}), 8);  // no focus: appended
    rows.SelectOnly(4);
    EXPECT_EQ(rows.InsertBehindFocus({{QStringLiteral("N2"), QString(), 501}}), 5);
    EXPECT_EQ(rows.SelectedIndexes(), std::vector<int>{5});
    EXPECT_EQ(rows.FocusedSelection(), 5);
    rows.SetSelected(5, false);  // a focused row that is not marked counts as none
    EXPECT_EQ(rows.InsertBehindFocus({{QStringLiteral("N3"), QString(), 502}}), 10);
    EXPECT_EQ(rows.FindLink(501), 5);
    EXPECT_EQ(rows.FindLink(999), -1);
}

// Removing row 1 shifts the focus from 3 to 2. Removing the focused row clears it to -1, and index
// 7 in a list of three is ignored.
TEST(FolderRows, RemovingKeepsTheFocusOnItsRow) {
    CFolderRows rows = MakeRows(5);
    rows.SelectOnly(3);
    rows.RemoveAt(1);
    EXPECT_EQ(rows.Focus(), 2);
    EXPECT_EQ(rows.Row(2).link, 103);
    rows.RemoveAt(2);
    EXPECT_EQ(rows.Focus(), -1);
    rows.RemoveAt(7);
    EXPECT_EQ(rows.Count(), 3);
}

// The links of deleted pictures go in one pass: the rows left keep their order and marks, and the focus
// stays on its row or is gone with it.
TEST(FolderRows, RemovingLinksKeepsOrderMarksAndFocus) {
    // In the first case three removed rows lie above row 5, so its focus moves to 5 - 3 = 2, and
    // the marks 2, 5, 7 become 1, 2, 4.
    struct Case {
        const char* what;
        QSet<qint32> links;
        int removed;
        std::vector<qint32> order;
        std::vector<int> markedAfter;
        int focusAfter;
    };
    // Rows 2, 5 and 7 marked, row 5 focused.
    const Case cases[] = {
        {"rows apart, the focus below them", {101, 103, 104}, 3, Links({0, 2, 5, 6, 7, 8, 9}), {1, 2, 4}, 2},
        {"the focused row", {105, 100}, 2, Links({1, 2, 3, 4, 6, 7, 8, 9}), {1, 5}, -1},
        {"first and last rows", {100, 109}, 2, Links({1, 2, 3, 4, 5, 6, 7, 8}), {1, 4, 6}, 4},
        {"links of another folder", {999, 42}, 0, Links({0, 1, 2, 3, 4, 5, 6, 7, 8, 9}), {2, 5, 7}, 5},
        {"no links", {}, 0, Links({0, 1, 2, 3, 4, 5, 6, 7, 8, 9}), {2, 5, 7}, 5},
        {"every row", {100, 101, 102, 103, 104, 105, 106, 107, 108, 109}, 10, {}, {}, -1},
    };
    for (const Case& c : cases) {
        CFolderRows rows = MakeRows(10);
        for (int i : {2, 5, 7}) rows.SetSelected(i, true);
        // Sets the focus without touching the marks; SelectOnly would drop the other two.
        rows.SetFocus(5);
        EXPECT_EQ(rows.RemoveLinks(c.links), c.removed) << c.what;
        EXPECT_EQ(rows.Links(), c.order) << c.what;
        EXPECT_EQ(rows.SelectedIndexes(), c.markedAfter) << c.what;
        EXPECT_EQ(rows.Focus(), c.focusAfter) << c.what;
    }
}

// Single steps wrap at both ends. A step of ten that would leave the list goes to the opposite end
// instead of stopping at the near one: ten back from 9 gives 24, ten on from 15 gives 0. First and
// Last need no focus; the relative steps give -1 without one.
TEST(FolderRows, NavigationSteps) {
    struct Case {
        ENav step;
        int focused;  // -1: nothing focused
        int count;
        int target;
    };
    const Case cases[] = {
        {ENav::First, -1, 25, 0},      {ENav::Last, -1, 25, 24},      {ENav::First, -1, 0, -1},
        {ENav::Next, 3, 25, 4},        {ENav::Next, 24, 25, 0},       {ENav::Next, -1, 25, -1},
        {ENav::Previous, 3, 25, 2},    {ENav::Previous, 0, 25, 24},   {ENav::Previous, -1, 25, -1},
        {ENav::Previous10, 10, 25, 0}, {ENav::Previous10, 9, 25, 24}, {ENav::Next10, 15, 25, 0},
        {ENav::Next10, 14, 25, 24},    {ENav::Next10, -1, 25, -1},
    };
    for (const Case& c : cases) {
        CFolderRows rows = MakeRows(c.count);
        if (c.focused >= 0) rows.SelectOnly(c.focused);
        EXPECT_EQ(rows.NavigationTarget(c.step), c.target)
            << static_cast<int>(c.step) << " from " << c.focused << " of " << c.count;
    }
}

TEST(FolderRows, SlideShowPositions) {
    std::vector<int> shown{3};
    // Feeds each position back in until six are collected, enough to pass the end of five rows and
    // return to the start.
    for (int pos = 3; shown.size() < 6;) shown.push_back(pos = CFolderRows::NextSlidePosition(pos, 5, true));
    EXPECT_EQ(shown, (std::vector<int>{3, 4, 0, 1, 2, 3}));
    EXPECT_EQ(CFolderRows::NextSlidePosition(3, 5, false), 4);
    EXPECT_EQ(CFolderRows::NextSlidePosition(4, 5, false), -1);
    // An empty list has no next position, even with repeat.
    EXPECT_EQ(CFolderRows::NextSlidePosition(0, 0, true), -1);
}

// Numbers compare as the archive's collation does: letter case aside, the exact spelling first.
TEST(FolderRows, FindsNumbersAsTheArchiveComparesThem) {
    CFolderRows rows;
    rows.Append({QStringLiteral("A-1"), QString(), 1});
    rows.Append({QStringLiteral("a-1"), QString(), 2});
    rows.Append({QStringLiteral("Reise_033"), QString(), 3});
    rows.Append({QStringLiteral("Ärger"), QString(), 4});
    const struct {
        const char* number;
        int row;
    } cases[] = {{"a-1", 1},   {"A-1", 0}, {"reise_033", 2}, {"REISE_033", 2},
                 {"ärger", 3}, {"A-", -1}, {"reise_33", -1}, {"", -1}};
    for (const auto& c : cases) EXPECT_EQ(rows.FindNumber(QString::fromUtf8(c.number)), c.row) << c.number;
}

}  // namespace
}  // namespace zv
