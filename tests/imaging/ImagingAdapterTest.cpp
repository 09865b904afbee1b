/*
 * Exercises CGdPictureImaging through its public calls: format codes, rotation, text, drawing and
 * saving. A picture is created or loaded under an int id that later calls use to name it; 0 stands
 * for no picture. Turning, drawing, saving and releasing answer with an ImagingStatus, while the
 * pixels are read back as a QImage through CreateGdiPlusBitmap. The rotation tests use pictures
 * with one letter per pixel, so that a turn can be compared as text.
 */
#include <gtest/gtest.h>

#include <QFile>
#include <QImageReader>
#include <QtEndian>
#include <thread>

#include "CGdPictureImaging.h"
#include "ImageTestSupport.h"
#include "PictureRotation.h"
#include "TestFiles.h"

namespace zv {
namespace {

TEST(ImagingFormats, ExtensionTable) {
    struct Case {
        const char* path;
        int code;
    };
    const Case cases[] = {
        {"Bild.JPEG", 12}, {"bild.jpg", 12},      {"x.tar.jpg", 12}, {"Bild", 0},        {"Bild.", 0},
        {"scan.pdf", 0},   {"c:\\a.b\\datei", 0}, {"a.ARW", 1},      {"a.bmp", 2},       {"a.cr2", 3},
        {"a.crw", 4},      {"a.dng", 5},          {"a.exr", 6},      {"a.gif", 7},       {"a.ico", 9},
        {"a.j2k", 10},     {"a.jp2", 11},         {"a.NEF", 13},     {"a.pmb", 14},      {"a.png", 18},
        {"a.pnm", 19},     {"a.psd", 20},         {"a.rw2", 21},     {"a.tga", 22},      {"a.tif", 23},
        {"a.TIFF", 23},    {"a.xmp", 26},         {"a.jpe", 0},      {"/x.d/Ä.Jpg", 12},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CGdPictureImaging::GetFormatFromFileName(QString::fromUtf8(c.path)), c.code) << c.path;
}

TEST(ImagingFormats, WritableAndRawSets) {
    const std::vector<int> writable = {2, 9, 12, 18, 23};
    const std::vector<int> raw = {1, 3, 4, 5, 13, 21};
    // Runs one step past both ends of the codes 0 to 26 in the extension table, so a code wrongly
    // added to a set is caught as well as one left out.
    for (int code = -1; code <= 27; ++code) {
        const bool isWritable = std::find(writable.begin(), writable.end(), code) != writable.end();
        const bool isRaw = std::find(raw.begin(), raw.end(), code) != raw.end();
        EXPECT_EQ(CGdPictureImaging::IsWritableFormat(code), isWritable) << code;
        EXPECT_EQ(CGdPictureImaging::IsRawFormat(code), isRaw) << code;
    }
    EXPECT_TRUE(CGdPictureImaging::IsRawFileName("IMG_0001.CR2"));
    EXPECT_FALSE(CGdPictureImaging::IsRawFileName("IMG_0001.jpg"));
    EXPECT_TRUE(CGdPictureImaging::IsComponentInstalled());
}

// The start looks for the formats on a helper thread; a JPEG read afterwards on the window's thread takes the
// plugin over without Qt's "Cannot move to target thread" warning.
TEST(ImagingAdapter, FormatCheckOnAHelperThreadLeavesThePluginsToTheWindowThread) {
    // Static, because Qt takes the message handler as a plain function pointer and the lambda
    // therefore cannot capture. The list outlives one run of the test, hence the clear.
    static QStringList warnings;
    warnings.clear();
    const QtMessageHandler previous = qInstallMessageHandler(
        [](QtMsgType, const QMessageLogContext&, const QString& text) { warnings << text; });
    bool installed = false;
    // The join makes installed ready to read and ends the helper thread before the JPEG is written
    // and read on this one.
    std::thread([&installed] { installed = CGdPictureImaging::IsComponentInstalled(); }).join();
    const QString file = test::MakeTempFolder(QStringLiteral("plugin")) + QStringLiteral("/plugin.jpg");
    QImage(8, 8, QImage::Format_RGB32).save(file, "JPEG");
    const QImage read = QImageReader(file).read();
    qInstallMessageHandler(previous);
    EXPECT_TRUE(installed);
    EXPECT_FALSE(read.isNull());
    EXPECT_TRUE(warnings.filter(QStringLiteral("moveToThread")).isEmpty())
        << warnings.join('\n').toStdString();
}

TEST(ImagingRotation, CodesFromTurnsAndMirror) {
    struct Case {
        int turns;
        int codeUnmirrored;
        int codeMirrored;
    };
    // A negative remainder gives 0 whatever the mirror; -4 leaves no remainder.
    const Case cases[] = {{-1, 0, 0}, {3, 6, 7}, {6, 4, 5}, {-4, 0, 1}, {5, 2, 3}, {0, 0, 1}, {-3, 0, 0}};
    // The code is twice the turns left after whole circles, plus one for a mirror: 6 turns leave
    // 2, which gives 4, or 5 when mirrored.
    for (const Case& c : cases) {
        EXPECT_EQ(RotationCode({c.turns, 0}), c.codeUnmirrored) << c.turns;
        EXPECT_EQ(RotationCode({c.turns, 1}), c.codeMirrored) << c.turns;
    }
}

// Every code, both before the pixels are decoded (the turn waits) and after.
TEST(ImagingRotation, EightCodesPixelByPixel) {
    const QString path = test::MakeTempFolder("rot") + "/letters.png";
    ASSERT_TRUE(test::LetterPicture("abc/def").save(path));
    for (const test::RotationCase& c : test::kRotationCases) {
        for (bool decodeFirst : {false, true}) {
            // A new object and a new load for each run, since turns on one picture add up.
            CGdPictureImaging imaging;
            const int id = imaging.LoadFromFile(path);
            ASSERT_NE(id, 0);
            if (decodeFirst) {
                ASSERT_FALSE(imaging.CreateGdiPlusBitmap(id).isNull());
            }
            EXPECT_EQ(imaging.RotateFlip(id, c.code), ImagingStatus::Ok);
            const QString expected = QString::fromLatin1(c.rows);
            // The size comes from the expected text: da/eb/fc has its first slash at 2 and two
            // slashes in all, so it is 2 wide and 3 high. Before decoding, the size must already
            // count the waiting turn.
            EXPECT_EQ(imaging.GetWidth(id),
                      expected.indexOf('/') < 0 ? expected.size() : expected.indexOf('/'));
            EXPECT_EQ(imaging.GetHeight(id), expected.count('/') + 1);
            EXPECT_EQ(test::LetterRows(imaging.CreateGdiPlusBitmap(id)), expected)
                << "code " << c.code << (decodeFirst ? " after decoding" : " before decoding");
        }
    }
}

TEST(ImagingRotation, TurnsAddUpAndBadCodesAreRefused) {
    CGdPictureImaging imaging;
    const int id = imaging.CreateNewImage(3, 2, 8, 0xFF000000);
    // A refused code must leave the picture alone; a quarter turn let through would make the width
    // 2 instead of 3.
    EXPECT_EQ(imaging.RotateFlip(id, 8), ImagingStatus::InvalidParameter);
    EXPECT_EQ(imaging.RotateFlip(id, -1), ImagingStatus::InvalidParameter);
    EXPECT_EQ(imaging.RotateFlip(0, 2), ImagingStatus::InvalidImage);
    EXPECT_EQ(imaging.GetWidth(id), 3);

    const QString path = test::MakeTempFolder("rot") + "/letters.png";
    ASSERT_TRUE(test::LetterPicture("abc/def").save(path));
    const int loaded = imaging.LoadFromFile(path);
    // Code 2 makes da/eb/fc of abc/def. Code 3 turns that by another quarter to fed/cba and then
    // mirrors it left to right.
    imaging.RotateFlip(loaded, 2);
    imaging.RotateFlip(loaded, 3);
    // A quarter turn, then half a turn and a mirror: the picture mirrored top to bottom.
    EXPECT_EQ(test::LetterRows(imaging.CreateGdiPlusBitmap(loaded)), "def/abc");
}

TEST(ImagingText, StylesAndTextMode) {
    struct Style {
        int style;
        bool bold;
        bool italic;
    };
    // Style 1 is bold and italic together, 2 italic and 3 bold; 0, 4 and -1 give a plain font.
    const Style styles[] = {{0, false, false}, {1, true, true},   {2, false, true},
                            {3, true, false},  {4, false, false}, {-1, false, false}};
    for (const Style& s : styles) {
        const QFont font = CGdPictureImaging::TextFont("DejaVu Sans", 20, s.style);
        EXPECT_EQ(font.bold(), s.bold) << s.style;
        EXPECT_EQ(font.italic(), s.italic) << s.style;
        EXPECT_EQ(font.pixelSize(), 20);
    }
    const int modes[][2] = {{7, 0}, {0, 0}, {1, 1}, {2, 2}, {6, 6}, {-3, 0}};
    CGdPictureImaging imaging;
    // One object takes the modes in turn, so -3 after 6 shows that a mode not accepted sets 0
    // instead of keeping the previous one.
    for (const auto& mode : modes) {
        imaging.SetTextMode(mode[0]);
        EXPECT_EQ(imaging.GetTextMode(), mode[1]) << mode[0];
    }
}

TEST(ImagingText, DrawnInsideItsMeasuredBoxInTheColour) {
    CGdPictureImaging imaging;
    const int id = imaging.CreateNewImage(200, 80, 8, 0xFFFFFFFF);
    const float width = imaging.GetTextWidth(id, "Muster", "DejaVu Sans", 24, 3);
    const float height = imaging.GetTextHeight(id, "Muster", "DejaVu Sans", 24, 3);
    EXPECT_GT(width, imaging.GetTextWidth(id, "Mu", "DejaVu Sans", 24, 3));
    EXPECT_GT(height, 20);
    EXPECT_LT(height, 40);
    ASSERT_EQ(imaging.DrawText(id, "Muster", 30, 20, 24, 3, 0xFF0000FF, "DejaVu Sans", true),
              ImagingStatus::Ok);
    const QImage drawn = imaging.CreateGdiPlusBitmap(id);
    QRect inked;
    for (int y = 0; y < drawn.height(); ++y) {
        for (int x = 0; x < drawn.width(); ++x) {
            if (drawn.pixel(x, y) != qRgb(255, 255, 255)) {
                inked |= QRect(x, y, 1, 1);
                // Blue mixed with white keeps more blue than red, so softened letter edges pass
                // too.
                EXPECT_GT(qBlue(drawn.pixel(x, y)), qRed(drawn.pixel(x, y)));
            }
        }
    }
    ASSERT_FALSE(inked.isEmpty());
    // int() cuts off the fraction of the measured size; the added 1 makes room for a partly
    // covered last column and row.
    EXPECT_TRUE(QRect(30, 20, int(width) + 1, int(height) + 1).contains(inked))
        << inked.x() << "," << inked.y();

    // Alpha 0 draws nothing.
    const int clear = imaging.CreateNewImage(200, 80, 8, 0xFFFFFFFF);
    imaging.DrawText(clear, "Muster", 30, 20, 24, 0, 0x000000FF, "DejaVu Sans", true);
    const QImage untouched = imaging.CreateGdiPlusBitmap(clear);
    for (int y = 0; y < untouched.height(); ++y)
        for (int x = 0; x < untouched.width(); ++x) ASSERT_EQ(untouched.pixel(x, y), qRgb(255, 255, 255));
}

TEST(ImagingCompose, NewImageAndScaledDrawing) {
    CGdPictureImaging imaging;
    const int target = imaging.CreateNewImage(10, 10, 8, 0xFF0000FF);
    const int source = imaging.CreateNewImage(2, 2, 8, 0xFFFF0000);
    ASSERT_NE(target, 0);
    ASSERT_NE(source, target);
    EXPECT_EQ(imaging.CreateNewImage(0, 5, 8, 0), 0);
    // The 2 x 2 source is stretched over columns 2 to 5 and rows 3 to 7. The blue pixels beside
    // that area must stay pure, so the scaling may not blend at the edge.
    ASSERT_EQ(imaging.DrawImage(source, target, 2, 3, 4, 5, 7), ImagingStatus::Ok);
    const QImage result = imaging.CreateGdiPlusBitmap(target);
    for (int y = 0; y < 10; ++y)
        for (int x = 0; x < 10; ++x)
            EXPECT_EQ(result.pixel(x, y),
                      QRect(2, 3, 4, 5).contains(x, y) ? qRgb(255, 0, 0) : qRgb(0, 0, 255))
                << x << "," << y;
    EXPECT_EQ(imaging.ReleaseImage(source), ImagingStatus::Ok);
    EXPECT_EQ(imaging.ReleaseImage(source), ImagingStatus::InvalidImage);
    EXPECT_EQ(imaging.GetWidth(source), 0);
    EXPECT_EQ(imaging.DrawImage(source, target, 0, 0, 1, 1, 7), ImagingStatus::InvalidImage);
}

// Walks the first directory of a TIFF and returns its compression value, or -1 when no entry has
// tag 259. The offsets come from the data itself, so the bytes must be a whole TIFF file.
int TiffCompression(const QByteArray& tiff) {
    const bool little = tiff.startsWith("II");
    auto read16 = [&](qsizetype at) {
        return little ? qFromLittleEndian<quint16>(tiff.constData() + at)
                      : qFromBigEndian<quint16>(tiff.constData() + at);
    };
    auto read32 = [&](qsizetype at) {
        return little ? qFromLittleEndian<quint32>(tiff.constData() + at)
                      : qFromBigEndian<quint32>(tiff.constData() + at);
    };
    const quint32 ifd = read32(4);
    for (int i = 0; i < read16(ifd); ++i) {
        // The entries follow a two-byte count and take 12 bytes each: with the directory at 8,
        // entry 1 starts at 8 + 2 + 12 = 22. The value sits 8 bytes into the entry.
        const qsizetype entry = ifd + 2 + 12 * i;
        if (read16(entry) == 259) return read16(entry + 8);
    }
    return -1;
}

TEST(ImagingSave, EachWritableFormatWritesAFileOfItsKind) {
    const QString folder = test::MakeTempFolder("save");
    CGdPictureImaging imaging;
    const int id = imaging.CreateNewImage(300, 200, 8, 0xFF336699);
    struct Case {
        const char* name;
        ImagingStatus (CGdPictureImaging::*save)(int, const QString&);
        const char* format;
        QSize size;
    };
    // These savers share one signature and can be called through a member pointer; JPEG also takes
    // a quality and is tested after the loop. The icon height is 200 * 256 / 300 = 170.67, cut to
    // 170.
    const Case cases[] = {
        {"a.bmp", &CGdPictureImaging::SaveAsBmp, "bmp", {300, 200}},
        {"a.png", &CGdPictureImaging::SaveAsPng, "png", {300, 200}},
        {"a.tif", &CGdPictureImaging::SaveAsTiff, "tiff", {300, 200}},
        // An icon holds at most 256 pixels a side.
        {"a.ico", &CGdPictureImaging::SaveAsIco, "ico", {256, 170}},
    };
    for (const Case& c : cases) {
        const QString path = folder + '/' + c.name;
        ASSERT_EQ((imaging.*c.save)(id, path), ImagingStatus::Ok) << c.name;
        QImageReader reader(path);
        EXPECT_EQ(reader.format(), c.format) << c.name;
        EXPECT_EQ(reader.size(), c.size) << c.name;
        EXPECT_EQ(reader.read().pixel(10, 10), qRgb(0x33, 0x66, 0x99)) << c.name;
    }
    EXPECT_EQ(TiffCompression(test::ReadFile(folder + "/a.tif")), 5);  // LZW
    ASSERT_EQ(imaging.SaveAsJpeg(id, folder + "/a.jpg", 300), ImagingStatus::Ok);
    // A quality of 300 is held at 100: the quantisation tables depend on the quality and must
    // equal those of a JPEG that Qt writes at 100.
    EXPECT_EQ(test::JpegQuantisationTables(test::ReadFile(folder + "/a.jpg")),
              test::JpegQuantisationTables(test::QtJpeg(imaging.CreateGdiPlusBitmap(id), 100)));
    EXPECT_EQ(imaging.SaveAsPng(id, folder + "/missing/a.png"), ImagingStatus::WriteFailed);
    EXPECT_FALSE(QFile::exists(folder + "/missing/a.png"));
    EXPECT_EQ(imaging.SaveAsPng(0, folder + "/b.png"), ImagingStatus::InvalidImage);
}

}  // namespace
}  // namespace zv
