#include "PictureRotation.h"

namespace zv {

CRotationFlip ApplyRotateFlip(CRotationFlip state, int step, int mirrorKind, bool* badStep) {
    if (badStep) *badStep = false;
    if (mirrorKind != 0) {
        state.flip += 1;
        if (mirrorKind != 1) state.rotation += 2;
    }
    state.flip %= 2;
    if (step == 1) {
        state.rotation += state.flip == 0 ? 1 : 3;
    } else if (step == -1) {
        state.rotation += state.flip == 0 ? 3 : 1;
    } else if (step != 0 && badStep) {
        *badStep = true;
    }
    state.rotation = ((state.rotation % 4) + 4) % 4;
    return state;
}

int RotationCode(const CRotationFlip& state) {
    // A stored negative turn count is no orientation the imaging adapter knows: unchanged, unmirrored.
    const int turns = state.rotation % 4;
    if (turns < 0) return 0;
    return 2 * turns + (state.flip != 0 ? 1 : 0);
}

CRotationFlip RotationOfExifOrientation(int exifOrientation) {
    // Turns first, then the mirror (as the rotation code is applied): 4 is a vertical mirror, 5 the
    // transpose, 7 the transverse.
    switch (exifOrientation) {
        case 2:
            return {0, 1};
        case 3:
            return {2, 0};
        case 4:
            return {2, 1};
        case 5:
            return {1, 1};
        case 6:
            return {1, 0};
        case 7:
            return {3, 1};
        case 8:
            return {3, 0};
        default:
            return {};
    }
}

int ShowImageParam(const CRotationFlip& state) {
    return (((state.rotation % 4) + 4) % 4) + (((state.flip % 2) | 0x100) << 8);
}

}  // namespace zv
