/*
 * Checks how turn and mirror commands change a stored rotation and flip, and how that state is
 * packed into integers. The rotation counts quarter turns and wraps within 0 to 3; the flip is 0
 * or 1.
 */
#include <gtest/gtest.h>

#include "PictureRotation.h"

namespace zv {
namespace {

TEST(PictureRotation, CommandsTurnAndMirror) {
    struct Case {
        CRotationFlip before;
        int step;
        int mirror;
        CRotationFlip after;
    };
    // Mirror values -1 and 2 both add two quarter turns and toggle the flip: {1, 0} becomes {1 +
    // 2, 1} = {3, 1}.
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
    // The flag is still true from the call before, so this shows that a good step resets it.
    ApplyRotateFlip({2, 0}, 1, 0, &bad);
    EXPECT_FALSE(bad);
}

TEST(PictureRotation, CodesAndMessageParameter) {
    // The rotation sits in the low byte and the flip in the next one, on top of a constant
    // 0x10000.
    EXPECT_EQ(ShowImageParam({1, 1}), 0x10101);
    EXPECT_EQ(ShowImageParam({0, 0}), 0x10000);
    EXPECT_EQ(ShowImageParam({3, 0}), 0x10003);
    // The code is twice the rotation plus the flip: {3, 1} gives 3 * 2 + 1 = 7.
    EXPECT_EQ(RotationCode({0, 0}), 0);
    EXPECT_EQ(RotationCode({3, 1}), 7);
    EXPECT_EQ(RotationCode({2, 0}), 4);
}

}  // namespace
}  // namespace zv
