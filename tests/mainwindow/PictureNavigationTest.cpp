#include <gtest/gtest.h>

#include "PictureNavigation.h"
#include "PictureRotation.h"

namespace zv {
namespace {

TEST(PictureNavigation, TargetRows) {
    using T = NavigationType;
    struct Case {
        T type;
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
        bool pad;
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

TEST(PictureRotation, CommandsTurnAndMirror) {
    struct Case {
        CRotationFlip before;
        int step;
        int mirror;
        CRotationFlip after;
    };
    const Case cases[] = {
        {{0, 0}, 1, 0, {1, 0}},
        {{3, 0}, 1, 0, {0, 0}},
        {{0, 0}, -1, 0, {3, 0}},
        // A mirrored picture turns the other way round in stored terms.
        {{0, 1}, 1, 0, {3, 1}},
        {{0, 1}, -1, 0, {1, 1}},
        {{0, 0}, 0, 1, {0, 1}},
        {{0, 1}, 0, 1, {0, 0}},
        // Vertical mirror = horizontal mirror and half a turn.
        {{0, 0}, 0, -1, {2, 1}},
        {{2, 1}, 0, -1, {0, 0}},
        {{1, 0}, 0, 2, {3, 1}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ApplyRotateFlip(c.before, c.step, c.mirror), c.after)
            << c.before.rotation << "/" << c.before.flip << " step " << c.step << " mirror " << c.mirror;
    }
}

TEST(PictureRotation, FourClockwiseTurnsComeBack) {
    CRotationFlip state{1, 1};
    for (int i = 0; i < 4; ++i) state = ApplyRotateFlip(state, 1, 0);
    EXPECT_EQ(state, (CRotationFlip{1, 1}));
}

TEST(PictureRotation, BadStepTurnsNothing) {
    bool bad = false;
    EXPECT_EQ(ApplyRotateFlip({2, 0}, 2, 0, &bad), (CRotationFlip{2, 0}));
    EXPECT_TRUE(bad);
    ApplyRotateFlip({2, 0}, 1, 0, &bad);
    EXPECT_FALSE(bad);
}

TEST(PictureRotation, CodesAndMessageParameter) {
    EXPECT_EQ(ShowImageParam({1, 1}), 0x10101);
    EXPECT_EQ(ShowImageParam({0, 0}), 0x10000);
    EXPECT_EQ(ShowImageParam({3, 0}), 0x10003);
    EXPECT_EQ(RotationCode({0, 0}), 0);
    EXPECT_EQ(RotationCode({3, 1}), 7);
    EXPECT_EQ(RotationCode({2, 0}), 4);
}

}  // namespace
}  // namespace zv
