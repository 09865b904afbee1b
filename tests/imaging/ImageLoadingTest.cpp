/*
 * Loads pictures through CGdPictureImaging and checks the sharpening functions. The loading tests
 * write their files into a temporary folder, turn a path into an id and judge the result by its
 * size, by the colours at the quarter centres or by single pixels; an id of 0 means that nothing
 * was loaded. A size can be known before the pixels are decoded, so damaged data shows up only in
 * the first operation that needs pixels. The sharpening tests build small step and flat pictures
 * in memory and compare chosen pixels before and after.
 */
#include <gtest/gtest.h>

#include <QBuffer>
#include <QImageWriter>

#include "CGdPictureImaging.h"
#include "CameraFiles.h"
#include "ImageTestSupport.h"
#include "Sharpening.h"
#include "TestFiles.h"

namespace zv {
namespace {

// The colour of each quarter's centre, in reading order.
std::vector<QRgb> QuarterColours(const QImage& image) {
    const int w = image.width();
    const int h = image.height();
    return {image.pixel(w / 4, h / 4), image.pixel(3 * w / 4, h / 4), image.pixel(w / 4, 3 * h / 4),
            image.pixel(3 * w / 4, 3 * h / 4)};
}

// Compares channel by channel and leaves alpha out. A difference equal to the tolerance still
// passes; JPEG compression shifts colours, so exact equality cannot be asked for.
bool Near(QRgb a, QRgb b, int tolerance) {
    return std::abs(qRed(a) - qRed(b)) <= tolerance && std::abs(qGreen(a) - qGreen(b)) <= tolerance &&
           std::abs(qBlue(a) - qBlue(b)) <= tolerance;
}

TEST(ImageLoading, CameraJpegLoadsAsStoredUnderAnUmlautName) {
    const QString path = test::MakeTempFolder("Bilder Ä") + QString::fromUtf8("/Größe 6.jpg");
    test::WriteFile(path, test::CameraJpeg(test::QuarterPicture(60, 40), 6));
    CGdPictureImaging imaging;
    const int id = imaging.LoadFromFile(path);
    ASSERT_NE(id, 0);
    EXPECT_EQ(imaging.GetFilePath(id), path);
    // Orientation 6 would stand the picture up; it stays wider than high.
    EXPECT_EQ(imaging.GetWidth(id), 60);
    EXPECT_EQ(imaging.GetHeight(id), 40);
    const std::vector<QRgb> colours = QuarterColours(imaging.CreateGdiPlusBitmap(id));
    const std::vector<QRgb> stored = QuarterColours(test::QuarterPicture(60, 40));
    for (int i = 0; i < 4; ++i) EXPECT_TRUE(Near(colours[i], stored[i], 24)) << i;
}

TEST(ImageLoading, DngDevelopedByLibrawUnturned) {
    const QString path = test::MakeTempFolder("raw") + "/IMG_0001.dng";
    test::WriteFile(path, test::CameraDng(test::QuarterPicture(64, 40), 6));
    CGdPictureImaging imaging;
    const int id = imaging.LoadFromFile(path);
    ASSERT_NE(id, 0);
    EXPECT_EQ(imaging.GetWidth(id), 64);
    EXPECT_EQ(imaging.GetHeight(id), 40);
    const QImage developed = imaging.CreateGdiPlusBitmap(id);
    ASSERT_EQ(developed.size(), QSize(64, 40));
    // Colours change in development, but the white quarter stays the brightest and top left.
    const std::vector<QRgb> colours = QuarterColours(developed);
    EXPECT_GT(qGray(colours[0]), 200);
    // Development changes the values, so only the order of channels is compared: red leads top
    // right, green bottom left and blue bottom right.
    EXPECT_GT(qRed(colours[1]), qBlue(colours[1]));
    EXPECT_GT(qGreen(colours[2]), qRed(colours[2]));
    EXPECT_GT(qBlue(colours[3]), qGreen(colours[3]));

    // Half size is enough for a small target: the result still has the size asked for.
    const int half = imaging.LoadFromFile(path);
    // 64 x 40 down to 16 x 10 is a quarter, so even a development at 32 x 20 has more pixels than
    // the target needs.
    ASSERT_EQ(imaging.Resize(half, 16, 10, 7), ImagingStatus::Ok);
    EXPECT_EQ(imaging.CreateGdiPlusBitmap(half).size(), QSize(16, 10));
}

TEST(ImageLoading, UnreadableFormatsAndFilesGiveNoImage) {
    const QString folder = test::MakeTempFolder("formats");
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    // Encodes into memory: the buffer writes through to png, so the same bytes can later be stored
    // under a name with a different ending.
    QImageWriter(&buffer, "png").write(test::QuarterPicture(8, 8));
    struct Case {
        const char* name;
        QByteArray bytes;
    };
    // Lengths are passed explicitly where a literal holds zero bytes, because a QByteArray made
    // from the bare literal would end at the first one.
    const Case cases[] = {
        {"layers.psd", QByteArray("8BPS\0\x01", 6) + QByteArray(40, '\0')},
        {"picture.j2k", QByteArray("\xFF\x4F\xFF\x51", 4) + QByteArray(40, '\0')},
        {"picture.jp2", QByteArray("\0\0\0\x0CjP  \r\n\x87\n", 12)},
        {"hdr.exr", QByteArray("\x76\x2F\x31\x01", 4) + QByteArray(40, '\0')},
        // Even a readable picture is not read under these names.
        {"png.psd", png},
        {"empty.jpg", QByteArray()},
        {"text.png", QByteArray("no picture")},
        // A header of no pixels (read by content as a wireless bitmap).
        {"zero.bmp", QByteArray(4, '\0')},
    };
    CGdPictureImaging imaging;
    for (const Case& c : cases) {
        test::WriteFile(folder + '/' + c.name, c.bytes);
        EXPECT_EQ(imaging.LoadFromFile(folder + '/' + c.name), 0) << c.name;
    }
    // A missing file and a folder given as the path end in the same 0 as unreadable content.
    EXPECT_EQ(imaging.LoadFromFile(folder + "/missing.jpg"), 0);
    EXPECT_EQ(imaging.LoadFromFile(folder), 0);
}

TEST(ImageLoading, PortableAnymapsLoadByContent) {
    const QString folder = test::MakeTempFolder("pnm");
    // A binary grey map of 3 x 2 pixels, one byte each, row by row. Pixel (2, 1) is byte 1 * 3 + 2
    // = 5, the last one, 0x60, and a grey value comes back equal in the three channels.
    const QByteArray pgm = QByteArray("P5\n3 2\n255\n") + QByteArray("\x10\x20\x30\x40\x50\x60", 6);
    CGdPictureImaging imaging;
    for (const char* name : {"grey.pnm", "grey.pmb"}) {
        test::WriteFile(folder + '/' + name, pgm);
        const int id = imaging.LoadFromFile(folder + '/' + name);
        ASSERT_NE(id, 0) << name;
        EXPECT_EQ(imaging.GetWidth(id), 3);
        EXPECT_EQ(imaging.CreateGdiPlusBitmap(id).pixel(2, 1), qRgb(0x60, 0x60, 0x60)) << name;
    }
}

// A PNG whose header is sound and whose pixel data is not: the size is known, every use of the pixels
// fails.
TEST(ImageLoading, LateDecodeFailureFailsTheOperation) {
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter(&buffer, "png").write(test::QuarterPicture(40, 30));
    // The chunk's data starts four bytes behind the start of its type name. Overwriting 20 bytes
    // from there breaks the compressed stream, while the header chunk in front, which holds the
    // size, stays whole.
    const qsizetype data = png.indexOf("IDAT") + 4;
    for (qsizetype i = data; i < data + 20; ++i) png[i] = char(0x5A);
    const QString path = test::MakeTempFolder("broken") + "/broken.png";
    test::WriteFile(path, png);

    CGdPictureImaging imaging;
    const int id = imaging.LoadFromFile(path);
    ASSERT_NE(id, 0);
    EXPECT_EQ(imaging.GetWidth(id), 40);
    EXPECT_EQ(imaging.GetHeight(id), 30);
    // A failed operation does not drop the image: the following calls with the same id answer
    // DecodeFailed again, not InvalidImage.
    EXPECT_EQ(imaging.Resize(id, 20, 15, 7), ImagingStatus::DecodeFailed);
    EXPECT_EQ(imaging.Sharpen(id), ImagingStatus::DecodeFailed);
    EXPECT_EQ(imaging.SaveAsJpeg(id, path + ".jpg", 90), ImagingStatus::DecodeFailed);
    EXPECT_TRUE(imaging.CreateGdiPlusBitmap(id).isNull());
}

// A JPEG is decoded at a reduced scale only as far as the size asked for allows.
TEST(ImageLoading, ReducedJpegDecodeKeepsTheRequestedSizeAndContent) {
    const QString path = test::MakeTempFolder("big") + "/big.jpg";
    test::WriteFile(path, test::CameraJpeg(test::QuarterPicture(1600, 1200), 1, 95));
    // Chosen around the scales at which a JPEG decoder can reduce: 201 x 150 is just over an
    // eighth of 1600 x 1200 and 799 x 600 just under a half, where too small a scale would lose
    // detail. 100 x 75 is a sixteenth, and the last two ask for full size and for an enlargement.
    const QSize sizes[] = {{100, 75}, {201, 150}, {799, 600}, {1600, 1200}, {1700, 1275}};
    for (const QSize& size : sizes) {
        CGdPictureImaging imaging;
        const int id = imaging.LoadFromFile(path);
        imaging.RotateFlip(id, 2);
        // The turn was set first, so Resize takes the width and height of the turned picture: 100
        // x 75 is asked for as 75 wide and 100 high.
        ASSERT_EQ(imaging.Resize(id, size.height(), size.width(), 7), ImagingStatus::Ok);
        const QImage result = imaging.CreateGdiPlusBitmap(id);
        ASSERT_EQ(result.size(), size.transposed());
        // A quarter turn clockwise puts the green quarter top left.
        const std::vector<QRgb> colours = QuarterColours(result);
        EXPECT_TRUE(Near(colours[0], qRgb(0, 255, 0), 30)) << size.width();
        EXPECT_TRUE(Near(colours[3], qRgb(255, 0, 0), 30)) << size.width();
    }
}

TEST(Sharpening, StepEdgeSteeperFlatStaysFlat) {
    QImage step(8, 4, QImage::Format_RGB32);
    for (int x = 0; x < 8; ++x)
        for (int y = 0; y < 4; ++y) step.setPixel(x, y, x < 4 ? qRgb(80, 80, 80) : qRgb(160, 160, 160));
    QImage flat(8, 4, QImage::Format_RGB32);
    flat.fill(qRgb(100, 120, 140));
    struct Case {
        const char* name;
        std::function<QImage(const QImage&)> sharpen;
    };
    const Case cases[] = {
        {"normal", [](const QImage& i) { return Sharpened(i, 1.0); }},
        {"stronger", [](const QImage& i) { return Sharpened(i, 2.0); }},
        {"unsharp", [](const QImage& i) { return UnsharpMasked(i, 2, 1.0, 10); }},
    };
    // How far the case before darkened the edge pixel. Only "stronger" compares against it, so
    // "normal" has to stay directly in front of it in the table.
    int previousDrop = 0;
    for (const Case& c : cases) {
        const QImage sharp = c.sharpen(step);
        // The dark side darker and the light side lighter at the edge, far pixels as they were.
        EXPECT_LT(qRed(sharp.pixel(3, 1)), 80) << c.name;
        EXPECT_GT(qRed(sharp.pixel(4, 1)), 160) << c.name;
        EXPECT_EQ(qRed(sharp.pixel(0, 1)), 80) << c.name;
        EXPECT_EQ(sharp.pixel(0, 1), qRgb(80, 80, 80)) << c.name;
        // An even area has no differences to amplify, so the picture must come back identical.
        EXPECT_EQ(c.sharpen(flat), flat) << c.name;
        if (std::string(c.name) == "stronger") {
            EXPECT_GT(80 - qRed(sharp.pixel(3, 1)), previousDrop);
        }
        previousDrop = 80 - qRed(sharp.pixel(3, 1));
    }
}

TEST(Sharpening, UnsharpMaskLeavesDifferencesUnderTheThreshold) {
    QImage gentle(12, 4, QImage::Format_RGB32);
    for (int x = 0; x < 12; ++x)
        for (int y = 0; y < 4; ++y) gentle.setPixel(x, y, x < 6 ? qRgb(100, 100, 100) : qRgb(120, 120, 120));
    // The halves differ by 20, so no pixel is further than 20 from the average of its
    // surroundings. A threshold of 40 therefore leaves everything alone, while 5 lets the edge
    // through.
    EXPECT_EQ(UnsharpMasked(gentle, 3, 2.0, 40), gentle);
    EXPECT_NE(UnsharpMasked(gentle, 3, 2.0, 5), gentle);

    CGdPictureImaging imaging;
    // 0xFF646464 is an opaque grey of 100 in each channel. The picture is even, so both operations
    // must succeed and still leave 100.
    const int id = imaging.CreateNewImage(12, 4, 8, 0xFF646464);
    EXPECT_EQ(imaging.UnsharpMask(id, 5, 0.5, 40), ImagingStatus::Ok);
    EXPECT_EQ(imaging.SharpenMore(id), ImagingStatus::Ok);
    EXPECT_EQ(imaging.CreateGdiPlusBitmap(id).pixel(5, 2), qRgb(100, 100, 100));
    // 0 is what a failed load returns, so passing it on unchecked gives InvalidImage.
    EXPECT_EQ(imaging.Sharpen(0), ImagingStatus::InvalidImage);
}

}  // namespace
}  // namespace zv
