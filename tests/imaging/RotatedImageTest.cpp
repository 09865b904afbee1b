#include <gtest/gtest.h>

#include <QImage>

#include "ImageTestSupport.h"
#include "PictureRotation.h"
#include "RotatedImage.h"

namespace zv {
namespace {

TEST(RotatedImage, TurnsClockwiseThenMirrors) {
    const QImage source = test::LetterPicture(QStringLiteral("abc/def"));
    for (const test::RotationCase& c : test::kRotationCases)
        EXPECT_EQ(test::LetterRows(RotatedImage(source, c.code)), QString::fromLatin1(c.rows)) << c.code;
    // A code outside 0-7 leaves the image as it is.
    for (int code : {8, -1})
        EXPECT_EQ(test::LetterRows(RotatedImage(source, code)), QStringLiteral("abc/def"));
    // The code of a stored orientation turns the image as the picture window shows it.
    EXPECT_EQ(test::LetterRows(RotatedImage(source, RotationCode(ApplyRotateFlip({}, 1, 0)))),
              QStringLiteral("da/eb/fc"));
}

}  // namespace
}  // namespace zv
