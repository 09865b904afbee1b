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

// A camera stores the scene as its sensor saw it and says by the EXIF orientation where the stored first row
// and first column belong (1 top/left, 2 top/right, 3 bottom/right, 4 bottom/left, 5 left/top, 6 right/top,
// 7 right/bottom, 8 left/bottom). The rotation taken from it must show every such file upright.
TEST(RotatedImage, ExifOrientationShowsCameraFilesUpright) {
    const QImage upright = test::LetterPicture(QStringLiteral("abc/def"));
    const int w = upright.width();
    const int h = upright.height();
    struct Side {
        int orientation;
        bool rowsAreColumns, firstRowAtEnd, firstColumnAtEnd;
    };
    const Side sides[] = {{1, false, false, false}, {2, false, false, true}, {3, false, true, true},
                          {4, false, true, false},  {5, true, false, false}, {6, true, true, false},
                          {7, true, true, true},    {8, true, false, true}};
    for (const Side& side : sides) {
        SCOPED_TRACE(side.orientation);
        QImage stored = side.rowsAreColumns ? QImage(h, w, QImage::Format_RGB32) : upright.copy();
        for (int row = 0; row < stored.height(); ++row) {
            for (int column = 0; column < stored.width(); ++column) {
                // Where the stored pixel stands when the scene is upright.
                int x = side.rowsAreColumns ? row : column;
                int y = side.rowsAreColumns ? column : row;
                if (side.rowsAreColumns ? side.firstRowAtEnd : side.firstColumnAtEnd) x = w - 1 - x;
                if (side.rowsAreColumns ? side.firstColumnAtEnd : side.firstRowAtEnd) y = h - 1 - y;
                stored.setPixel(column, row, upright.pixel(x, y));
            }
        }
        EXPECT_EQ(
            test::LetterRows(RotatedImage(stored, RotationCode(RotationOfExifOrientation(side.orientation)))),
            test::LetterRows(upright));
    }
    for (const int other : {0, 9, -1, 65535}) EXPECT_EQ(RotationOfExifOrientation(other), CRotationFlip{});
}

}  // namespace
}  // namespace zv
