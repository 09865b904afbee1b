/*
 * Checks two functions of picture navigation with plain values, without a window or an archive.
 * NavigationTargetRow turns a command, the current row and the row count into a target row;
 * StepPictureNumber counts the number at the end of a text up or down, or returns a message id.
 */
#include <gtest/gtest.h>

#include "PictureNavigation.h"

namespace zv {
namespace {

TEST(PictureNavigation, TargetRows) {
    using T = NavigationType;
    struct Case {
        T type;
        // Rows count from 0, and -1 stands for no row, here and in the result. Jumps of ten stop
        // at the ends (7 back gives 0), while Next on the last row gives -1.
        int start;
        int count;
        int expected;
    };
    const Case cases[] = {
        // No row selected.
        {T::Next, -1, 20, 0},
        {T::Previous, -1, 20, -1},
        {T::Back10, -1, 20, 0},
        {T::Forward10, -1, 20, 9},
        {T::Forward10, -1, 5, 4},
        // Inside and at the ends of the list.
        {T::Next, 4, 5, -1},
        {T::Next, 3, 5, 4},
        {T::Previous, 0, 5, -1},
        {T::Previous, 3, 5, 2},
        {T::Forward10, 3, 30, 13},
        {T::Back10, 13, 30, 3},
        {T::Back10, 7, 30, 0},
        {T::First, 7, 30, 0},
        {T::Last, 7, 30, 29},
        // An empty list goes nowhere.
        {T::First, -1, 0, -1},
        {T::Last, -1, 0, -1},
        {T::Forward10, -1, 0, -1},
        {T::Back10, -1, 0, -1},
        {T::Next, -1, 0, -1},
        {T::ByNumber, 2, 10, -1},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(NavigationTargetRow(c.type, c.start, c.count), c.expected)
            << static_cast<int>(c.type) << " from " << c.start << " of " << c.count;
    }
}

TEST(PictureNavigation, NumberSpin) {
    struct Case {
        const char* number;
        int delta;
        // Keeps the width by leading zeros: A-0099 becomes A-0100 with it and A-100 without. 999
        // still grows to 1000.
        bool pad;
        // 0 on success. Otherwise the text comes back unchanged: 343 if it does not end in a
        // digit, 344 if the step would go below zero.
        int message;
        const char* result;
    };
    const Case cases[] = {
        {"A-0099", 1, true, 0, "A-0100"}, {"A-0099", 1, false, 0, "A-100"}, {"A-0100", -1, true, 0, "A-0099"},
        {"0042", -1, true, 0, "0041"},    {"1", -1, false, 0, "0"},         {"0", -1, false, 344, "0"},
        {"X0", -1, true, 344, "X0"},      {"ABC", 1, false, 343, "ABC"},    {"", 1, false, 343, ""},
        {"12a", 1, false, 343, "12a"},    {"999", 1, true, 0, "1000"},
    };
    for (const Case& c : cases) {
        const CNumberStep step = StepPictureNumber(QString::fromUtf8(c.number), c.delta, c.pad);
        EXPECT_EQ(step.messageId, c.message) << c.number;
        EXPECT_EQ(step.number, QString::fromUtf8(c.result)) << c.number;
    }
}

}  // namespace
}  // namespace zv
