#include <gtest/gtest.h>

#include <QColor>
#include <QImage>

#include "PictureRotation.h"
#include "RotatedImage.h"

namespace zv {
namespace {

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

// Rows of letters, "/" between rows; each letter is one pixel of its own colour.
QImage ImageOf(const QString& rows) {
    const QStringList lines = rows.split(QLatin1Char('/'));
    QImage image(int(lines.front().size()), int(lines.size()), QImage::Format_RGB32);
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) image.setPixel(x, y, qRgb(lines[y][x].unicode(), 0, 0));
    }
    return image;
}

QString RowsOf(const QImage& image) {
    QStringList lines;
    for (int y = 0; y < image.height(); ++y) {
        QString line;
        for (int x = 0; x < image.width(); ++x) line += QChar(qRed(image.pixel(x, y)));
        lines << line;
    }
    return lines.join(QLatin1Char('/'));
}

TEST(PictureRotation, ImageTurnsClockwiseThenMirrors) {
    struct Case {
        int code;
        const char* rows;
    };
    const Case cases[] = {
        {0, "ABC/DEF"}, {1, "CBA/FED"},  {2, "DA/EB/FC"}, {3, "AD/BE/CF"}, {4, "FED/CBA"},
        {5, "DEF/ABC"}, {6, "CF/BE/AD"}, {7, "FC/EB/DA"}, {8, "ABC/DEF"},  {-1, "ABC/DEF"},
    };
    const QImage source = ImageOf(QStringLiteral("ABC/DEF"));
    for (const Case& c : cases) {
        EXPECT_EQ(RowsOf(RotatedImage(source, c.code)), QString::fromLatin1(c.rows)) << c.code;
    }
    // The code of a stored orientation turns the image as the picture window shows it.
    EXPECT_EQ(RowsOf(RotatedImage(source, RotationCode(ApplyRotateFlip({}, 1, 0)))),
              QStringLiteral("DA/EB/FC"));
}

// A camera stores the scene as its sensor saw it and says by the EXIF orientation where the stored first row
// and first column belong (1 top/left, 2 top/right, 3 bottom/right, 4 bottom/left, 5 left/top, 6 right/top,
// 7 right/bottom, 8 left/bottom). The rotation taken from it must show every such file upright.
TEST(PictureRotation, ExifOrientationShowsCameraFilesUpright) {
    const QImage upright = ImageOf(QStringLiteral("ABC/DEF"));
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
        EXPECT_EQ(RowsOf(RotatedImage(stored, RotationCode(RotationOfExifOrientation(side.orientation)))),
                  RowsOf(upright));
    }
    for (const int other : {0, 9, -1, 65535}) EXPECT_EQ(RotationOfExifOrientation(other), CRotationFlip{});
}

}  // namespace
}  // namespace zv
