#include <gtest/gtest.h>

#include <QColor>
#include <QImage>
#include <QStringList>

#include "PictureRotation.h"
#include "RotatedImage.h"

namespace zv {
namespace {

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

}  // namespace
}  // namespace zv
