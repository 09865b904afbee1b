#pragma once

namespace zv {

// A picture's orientation: clockwise quarter turns (0 to 3) and the horizontal mirror (0 or 1). A vertical
// mirror is kept as a horizontal mirror plus two quarter turns.
struct CRotationFlip {
    int rotation = 0;
    int flip = 0;
    bool operator==(const CRotationFlip&) const = default;
};

// One rotate or mirror command: step 1 (clockwise), -1 (counter-clockwise) or 0; mirror kind 0 (none),
// 1 (horizontal) or any other value (vertical). A step other than -1, 0 and 1 turns nothing and sets
// *badStep.
CRotationFlip ApplyRotateFlip(CRotationFlip state, int step, int mirrorKind, bool* badStep = nullptr);

// The code of the imaging adapter: 2 x (turns modulo 4) + 1 when mirrored (0 to 7). The remainder keeps
// the sign of the turns; a negative one gives 0 whatever the mirror (-4 gives 0 or 1, -1 gives 0).
int RotationCode(const CRotationFlip& state);

// The orientation that shows a camera file upright, from its EXIF orientation (1 to 8: 2, 4, 5 and 7 are the
// mirrored ones); any other value turns nothing.
CRotationFlip RotationOfExifOrientation(int exifOrientation);

// lParam of the show-picture message: turns in bits 0-7, mirror in bits 8-15, bit 16 set.
int ShowImageParam(const CRotationFlip& state);

}  // namespace zv
