/*
 * Checks CDIB against BMP files built in memory, so that a header field can disagree with the
 * bytes that follow it. Bmp turns a BmpLayout into bytes, ReadBytes feeds them to
 * CDIB::ReadFromFile, and the tests look at the result through ToImage, GetColour and
 * GetPixelAddress. The expected pixels rest on one rule: a positive height stores the bottom row
 * first, so the top-left pixel comes from the last row of the file. The block copies are compared
 * as short digit strings. The tests near the end go through real files and scripted file dialogs,
 * and save a picture before they load it.
 */
#include <gtest/gtest.h>

#include <QBuffer>
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QPainter>
#include <QtEndian>

#include "CDIB.h"
#include "DibFileQuestions.h"
#include "ScriptedServices.h"
#include "TestFiles.h"

namespace zv {
namespace {

// The parts of a BMP file, each writable on its own so a test can make it lie.
struct BmpLayout {
    QByteArray type = "BM";
    qint64 fileSize = -1;  // -1: the real length
    qint64 offBits = -1;   // -1: right behind the colours
    // 12 selects the short OS/2 header. Any other value is only written into the size field, and
    // the 40-byte layout follows whatever it claims.
    int headerSize = 40;
    int width = 4;
    int height = 2;
    int bitCount = 8;
    int compression = 0;
    // The count the header claims, independent of the entries really written; 0 stands for the
    // full table of the bit depth.
    int clrUsed = 0;
    int colours = 256;       // entries written
    qint64 pixelBytes = -1;  // -1: row bytes x |height|
};

// Appends the low 16 bits, low byte first, whatever the byte order of the machine: 40 becomes 28
// 00 in hex.
void Put16(QByteArray& out, int value) {
    char b[2];
    qToLittleEndian(quint16(value), b);
    out.append(b, 2);
}

// Takes 64 bits so that lengths and offsets need no cast. A negative height keeps its two's
// complement form: -2 becomes FE FF FF FF.
void Put32(QByteArray& out, qint64 value) {
    char b[4];
    qToLittleEndian(quint32(value), b);
    out.append(b, 4);
}

// Colour i is (i, 2i, 3i) modulo 256; pixel bytes count up from 1.
QByteArray Bmp(const BmpLayout& s) {
    QByteArray header;
    // The 12-byte header holds width and height in 16 bits and has no place for compression or
    // clrUsed, so those two settings have no effect here.
    if (s.headerSize == 12) {
        Put32(header, 12);
        Put16(header, s.width);
        Put16(header, s.height);
        Put16(header, 1);
        Put16(header, s.bitCount);
    } else {
        Put32(header, s.headerSize);
        Put32(header, s.width);
        Put32(header, s.height);
        Put16(header, 1);
        Put16(header, s.bitCount);
        Put32(header, s.compression);
        // Image size and the two resolutions stay zero. They must still be written, since they put
        // clrUsed at byte 46 of the file.
        Put32(header, 0);
        Put32(header, 0);
        Put32(header, 0);
        Put32(header, s.clrUsed);
        Put32(header, 0);
    }
    QByteArray colours;
    for (int i = 0; i < s.colours; ++i) {
        // Entries are stored blue, green, red: colour 9 is written as 27, 18, 9. The 40-byte
        // header's table adds a fourth, unused byte.
        colours.append(char(3 * i)).append(char(2 * i)).append(char(i));
        if (s.headerSize != 12) colours.append('\0');
    }
    // Widened before the sign changes, so that even the lowest int can be negated without
    // overflow.
    const qint64 rows = s.height < 0 ? -qint64(s.height) : s.height;
    // Rows are padded to a multiple of four bytes, so 3 pixels of 24 bits take 12 bytes, not 9. An
    // explicit pixelBytes skips this product, which keeps the huge sizes from building gigabytes
    // of data.
    const qint64 pixelBytes = s.pixelBytes >= 0 ? s.pixelBytes : CDIB::RowBytes(s.bitCount, s.width) * rows;
    QByteArray pixels;
    for (qint64 i = 0; i < pixelBytes; ++i) pixels.append(char(1 + i));
    // With the defaults this is 14 + 40 + 1024 = 1078, and the 8 pixel bytes make the file 1086
    // long. A forced offset also moves the derived file size, but adds no bytes.
    const qint64 offBits = s.offBits >= 0 ? s.offBits : 14 + header.size() + colours.size();
    const qint64 fileSize = s.fileSize >= 0 ? s.fileSize : offBits + pixels.size();
    QByteArray file = s.type;
    Put32(file, fileSize);
    Put32(file, 0);
    Put32(file, offBits);
    return file + header + colours + pixels;
}

// Each call reads from the start of a fresh buffer. The copy is there because QBuffer wants a
// pointer to a byte array it may change.
bool ReadBytes(CDIB& dib, const QByteArray& bytes) {
    QByteArray copy = bytes;
    QBuffer buffer(&copy);
    buffer.open(QIODevice::ReadOnly);
    return dib.ReadFromFile(buffer);
}

TEST(Dib, NewIsASixteenSquareBlackGreyScale) {
    const CDIB dib;
    EXPECT_EQ(dib.GetWidth(), 16);
    EXPECT_EQ(dib.GetHeight(), 16);
    EXPECT_EQ(dib.GetBitCount(), 8);
    EXPECT_EQ(dib.GetRowBytes(), 16);
    EXPECT_EQ(dib.GetBounds(), QRect(0, 0, 16, 16));
    EXPECT_EQ(dib.GetColorCount(), 256);
    for (int i : {0, 1, 128, 255}) EXPECT_EQ(dib.GetColour(i), qRgb(i, i, i));
    const QImage image = dib.ToImage();
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 16; ++x) ASSERT_EQ(image.pixel(x, y), qRgb(0, 0, 0));
}

TEST(Dib, ReadsTheKindsOfBitmapItMeets) {
    struct Case {
        const char* name;
        BmpLayout layout;
        int colourCount;
        QRgb topLeft;
    };
    // With 8 bits and a width of 8, the second file row starts at byte 9, hence colour 9. With 4
    // bits or 1 bit the rows are 4 bytes, so the top row starts with byte 5, whose high nibble and
    // high bit are both 0, hence colour 0.
    const Case cases[] = {
        // 24 bits: no colour table; the top row is the file's second row (bytes 13, 14, 15 as B, G, R).
        {"24-bit", {.width = 3, .bitCount = 24, .colours = 0}, 0, qRgb(15, 14, 13)},
        // biClrUsed 16: sixteen entries read; the top-left pixel (index 9) takes colour 9.
        {"8-bit 16 colours", {.width = 8, .clrUsed = 16, .colours = 16}, 16, qRgb(9, 18, 27)},
        // OS/2: 256 three-byte colours.
        {"OS/2 8-bit", {.headerSize = 12, .width = 8}, 256, qRgb(9, 18, 27)},
        // Top-down: the first row in the file is the top row.
        {"top-down", {.width = 4, .height = -2}, 256, qRgb(1, 2, 3)},
        {"4-bit", {.width = 4, .bitCount = 4, .colours = 16}, 16, qRgb(0, 0, 0)},
        {"1-bit", {.width = 4, .bitCount = 1, .colours = 2}, 2, qRgb(0, 0, 0)},
    };
    for (const Case& c : cases) {
        CDIB dib;
        ASSERT_TRUE(ReadBytes(dib, Bmp(c.layout))) << c.name;
        EXPECT_EQ(dib.GetWidth(), c.layout.width) << c.name;
        // A height of -2 must come back as 2: the sign only tells the row order.
        EXPECT_EQ(dib.GetHeight(), 2) << c.name;
        EXPECT_EQ(dib.GetColorCount(), c.colourCount) << c.name;
        const QImage image = dib.ToImage();
        ASSERT_EQ(image.size(), QSize(c.layout.width, 2)) << c.name;
        EXPECT_EQ(image.pixel(0, 0), c.topLeft) << c.name;
    }
    CDIB sixteen;
    ASSERT_TRUE(ReadBytes(sixteen, Bmp({.width = 8, .clrUsed = 16, .colours = 16})));
    EXPECT_EQ(sixteen.GetColour(15), qRgb(15, 30, 45));
    // An index behind the sixteen entries read gives black.
    EXPECT_EQ(sixteen.GetColour(16), qRgb(0, 0, 0));
}

TEST(Dib, RefusedFilesLeaveThePictureAsItWas) {
    struct Case {
        const char* name;
        QByteArray bytes;
    };
    // The sizes are measured against the default file of 1086 bytes. Cutting at 154 leaves 100
    // bytes of colours, which is 25 of 256 entries. A claimed size of 1082 leaves 4 bytes behind
    // offset 1078 where 8 are needed, although the real bytes are all there.
    const Case cases[] = {
        {"not BM", Bmp({.type = "MB"})},
        {"empty", QByteArray()},
        {"file header only", Bmp({}).left(14)},
        {"truncated pixels", Bmp({}).chopped(3)},
        {"truncated colours", Bmp({}).left(14 + 40 + 100)},
        {"offset past the end", Bmp({.offBits = 100000})},
        {"size below offset", Bmp({.fileSize = 100})},
        {"size leaves too few pixel bytes", Bmp({.fileSize = 14 + 40 + 1024 + 4})},
        {"huge width", Bmp({.width = 0x7FFFFFFF, .pixelBytes = 8})},
        {"huge height", Bmp({.height = -0x7FFFFFFF, .pixelBytes = 8})},
        {"zero width", Bmp({.width = 0})},
        {"zero height", Bmp({.height = 0})},
        {"negative width", Bmp({.width = -4, .pixelBytes = 8})},
        {"V5 header", Bmp({.headerSize = 124})},
        {"unknown header", Bmp({.headerSize = 7})},
        {"bit count 7", Bmp({.bitCount = 7})},
        {"RLE", Bmp({.compression = 1})},
    };
    for (const Case& c : cases) {
        CDIB dib;
        // A good picture is loaded first, so that a refused read which changed anything would
        // show. Its bottom row comes first in the file, so pixel (0, 2) has index 1 and colour (1,
        // 2, 3).
        ASSERT_TRUE(ReadBytes(dib, Bmp({.width = 5, .height = 3})));
        EXPECT_FALSE(ReadBytes(dib, c.bytes)) << c.name;
        EXPECT_EQ(dib.GetWidth(), 5) << c.name;
        EXPECT_EQ(dib.GetHeight(), 3) << c.name;
        EXPECT_EQ(dib.ToImage().pixel(0, 2), qRgb(1, 2, 3)) << c.name;
    }
}

TEST(Dib, WritesEveryColourAndReadsBack) {
    CDIB dib;
    ASSERT_TRUE(dib.CreateBlank(100, 10, {qRgb(255, 0, 0), qRgb(0, 0, 255)}));
    *dib.GetPixelAddress(0, 0) = 1;
    *dib.GetPixelAddress(99, 9) = 0;
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    ASSERT_TRUE(dib.WriteToFile(buffer));
    // 14 + 40 + 1024 + 100 x 10. All 256 entries are written although only two colours are in use,
    // so the pixels must be found by the offset at byte 10, not right behind the second entry.
    ASSERT_EQ(bytes.size(), 2078);
    EXPECT_EQ(qFromLittleEndian<quint32>(bytes.constData() + 2), 2078u);
    EXPECT_EQ(qFromLittleEndian<quint32>(bytes.constData() + 10), 1078u);
    EXPECT_EQ(qFromLittleEndian<quint32>(bytes.constData() + 46), 2u);  // biClrUsed

    CDIB back;
    ASSERT_TRUE(ReadBytes(back, bytes));
    const QImage image = back.ToImage();
    EXPECT_EQ(image.pixel(0, 0), qRgb(0, 0, 255));
    EXPECT_EQ(image.pixel(99, 9), qRgb(255, 0, 0));
    EXPECT_EQ(image.pixel(50, 5), qRgb(255, 0, 0));
    // Qt's own decoder is the independent judge: a mistake shared by CDIB's writing and reading
    // would pass the checks above. Both images need the same format to compare equal.
    EXPECT_EQ(image, QImage::fromData(bytes, "BMP").convertToFormat(QImage::Format_RGB32));

    // Without a palette the grey table is written and read whole.
    CDIB grey;
    ASSERT_TRUE(grey.CreateBlank(3, 1));
    *grey.GetPixelAddress(2, 0) = 200;
    QByteArray greyBytes;
    QBuffer greyBuffer(&greyBytes);
    greyBuffer.open(QIODevice::WriteOnly);
    ASSERT_TRUE(grey.WriteToFile(greyBuffer));
    ASSERT_TRUE(ReadBytes(back, greyBytes));
    EXPECT_EQ(back.ToImage().pixel(2, 0), qRgb(200, 200, 200));

    EXPECT_FALSE(dib.CreateBlank(0, 10));
    EXPECT_FALSE(dib.CreateBlank(10, CDIB::kMaxEdge + 1));
    // A refused CreateBlank keeps the former picture and its size.
    EXPECT_EQ(dib.GetWidth(), 100);
}

TEST(Dib, PixelAddresses) {
    struct Case {
        int bitCount;
        int x, y;
        qint64 offset;  // from the first byte of the bottom row; -1 none
    };
    // 10 x 4 pictures: rows of 4, 8, 12, 20, 32 bytes.
    const Case cases[] = {{1, 9, 0, 3 * 4 + 1},    {4, 5, 3, 2},   {8, 3, 1, 2 * 12 + 3}, {16, 2, 3, 4},
                          {24, 9, 0, 3 * 32 + 27}, {8, 10, 0, -1}, {8, 0, 4, -1},         {8, -1, 0, -1},
                          {32, 0, 0, -1}};
    // Row 0 is the top one and lies three rows above the bottom row. At 1 bit, x = 9 is in byte 1
    // of its row, so the offset is 3 x 4 + 1 = 13; at 4 bits, x = 5 is in byte 2. A 32-bit picture
    // loads, yet gives no address.
    for (const Case& c : cases) {
        CDIB dib;
        ASSERT_TRUE(ReadBytes(dib, Bmp({.width = 10, .height = 4, .bitCount = c.bitCount})));
        const std::uint8_t* address = dib.GetPixelAddress(c.x, c.y);
        if (c.offset < 0) {
            EXPECT_EQ(address, nullptr) << c.bitCount << " " << c.x << "," << c.y;
        } else {
            ASSERT_NE(address, nullptr);
            // The bottom row has the lowest address, so the differences come out positive.
            const std::uint8_t* bottomRow = dib.GetPixelAddress(0, 3);
            EXPECT_EQ(address - bottomRow, c.offset) << c.bitCount << " " << c.x << "," << c.y;
        }
    }
}

// Rows of a small 8-bit picture as digits.
QString Rows(const CDIB& dib) {
    // The top row comes first. Values must stay below 10, or a pixel would take more than one
    // character.
    QStringList rows;
    for (int y = 0; y < dib.GetHeight(); ++y) {
        QString row;
        for (int x = 0; x < dib.GetWidth(); ++x) row += QString::number(*dib.GetPixelAddress(x, y));
        rows << row;
    }
    return rows.join('/');
}

// Values run from 1 to 9, so a 0 in a target always marks a pixel the copy left alone. Pixel (2,
// 1) gets 1 + 5 % 9 = 6.
CDIB Digits(int width, int height) {
    CDIB dib;
    dib.CreateBlank(width, height);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            *const_cast<std::uint8_t*>(dib.GetPixelAddress(x, y)) = std::uint8_t(1 + (x + 3 * y) % 9);
    return dib;
}

TEST(Dib, BlockCopies) {
    const CDIB source = Digits(3, 2);  // "123/456"
    ASSERT_EQ(Rows(source), "123/456");
    struct Case {
        const char* name;
        std::function<void(CDIB&)> copy;
        const char* rows;
    };
    // The first copy takes 2 x 2 pixels from source (1, 0), which is 23/56, and puts them at (1,
    // 1). The stretch from 3 to 4 columns reads source columns 0, 0, 1, 2, hence 1123.
    // DoubleBlockTo is given the source size: 3 x 1 becomes 6 x 2, of which only columns 2 and 3
    // fit the target.
    const Case cases[] = {
        {"copy", [&](CDIB& t) { source.CopyBlockTo(t, 1, 1, 2, 2, 1, 0); }, "0000/0230/0560"},
        {"copy, 5 transparent", [&](CDIB& t) { source.CopyBlockTo(t, 0, 0, 3, 2, 0, 0, 5); },
         "1230/4060/0000"},
        {"copy clipped", [&](CDIB& t) { source.CopyBlockTo(t, 3, 2, 3, 2, 0, 0); }, "0000/0000/0001"},
        {"stretch", [&](CDIB& t) { source.StretchBlockTo(t, 0, 0, 4, 1, 0, 0, 3, 2); }, "1123/0000/0000"},
        {"double", [&](CDIB& t) { source.StretchBlockTo(t, 0, 0, 4, 2, 1, 0, 2, 1); }, "2233/2233/0000"},
        {"double clipped", [&](CDIB& t) { source.DoubleBlockTo(t, 2, 1, 0, 1, 3, 1); }, "0000/0044/0044"},
    };
    for (const Case& c : cases) {
        CDIB target;
        ASSERT_TRUE(target.CreateBlank(4, 3));
        c.copy(target);
        EXPECT_EQ(Rows(target), c.rows) << c.name;
    }
}

TEST(Dib, PaintsStretchedIntoTheRectangle) {
    CDIB dib;
    ASSERT_TRUE(dib.CreateBlank(2, 1, {qRgb(255, 0, 0), qRgb(0, 0, 255)}));
    *dib.GetPixelAddress(1, 0) = 1;
    QImage canvas(20, 10, QImage::Format_RGB32);
    canvas.fill(Qt::white);
    QPainter painter(&canvas);
    // Each source pixel becomes 5 columns wide: red covers 2 to 6 and blue 7 to 11, in rows 2 to
    // 5. The white points checked lie just outside.
    dib.PaintToDc(&painter, 2, 2, 10, 4);
    dib.PaintToDc(nullptr, 0, 0, 20, 10);
    painter.end();
    EXPECT_EQ(canvas.pixel(3, 3), qRgb(255, 0, 0));
    EXPECT_EQ(canvas.pixel(10, 5), qRgb(0, 0, 255));
    EXPECT_EQ(canvas.pixel(1, 1), qRgb(255, 255, 255));
    EXPECT_EQ(canvas.pixel(13, 3), qRgb(255, 255, 255));
}

TEST(Dib, PathsThroughTheFileDialogs) {
    test::CScriptedServices services;
    const QString folder = test::MakeTempFolder("dib");
    CDIB dib;
    ASSERT_TRUE(dib.CreateBlank(7, 5));
    services.fileDialogs.Answer(QString());
    EXPECT_FALSE(SaveDibAsked(dib, nullptr));
    services.fileDialogs.Answer(folder + "/chosen.bmp");
    EXPECT_TRUE(SaveDibAsked(dib, nullptr));
    services.fileDialogs.Answer(folder + "/missing/x.bmp");
    EXPECT_FALSE(SaveDibAsked(dib, nullptr));
    // Two of the three saves fail but only one message appears, so a false result does not always
    // come with a box.
    EXPECT_EQ(services.messageBoxes.Texts(), QStringList{"Failed to open file"});

    CDIB loaded;
    services.fileDialogs.Answer(QString());
    EXPECT_FALSE(LoadDibAsked(loaded, nullptr));
    services.fileDialogs.Answer(folder + "/chosen.bmp");
    EXPECT_TRUE(LoadDibAsked(loaded, nullptr));
    EXPECT_EQ(loaded.GetWidth(), 7);
    services.fileDialogs.Answer(folder + "/none.bmp");
    EXPECT_FALSE(LoadDibAsked(loaded, nullptr));
    // The failed load leaves the picture loaded before it.
    EXPECT_EQ(loaded.GetWidth(), 7);
    EXPECT_EQ(services.messageBoxes.Texts(), QStringList{"Failed to open file"});
}

// Without a window: an empty or unreachable path fails; a saved file leaves no temporary one beside it.
TEST(Dib, PathsWithoutAsking) {
    const QString folder = test::MakeTempFolder("dibpaths");
    CDIB dib;
    ASSERT_TRUE(dib.CreateBlank(3, 2));
    EXPECT_EQ(dib.SaveToPath(QString()), CDIB::SaveResult::CannotOpen);
    EXPECT_EQ(dib.SaveToPath(folder + "/missing/x.bmp"), CDIB::SaveResult::CannotOpen);
    // A failed save must not create the folder it lacked.
    EXPECT_FALSE(QFileInfo::exists(folder + "/missing"));
    ASSERT_EQ(dib.SaveToPath(folder + "/x.bmp"), CDIB::SaveResult::Saved);
    EXPECT_EQ(QDir(folder).entryList(QDir::Files), QStringList{"x.bmp"});

    CDIB loaded;
    EXPECT_FALSE(loaded.LoadFromPath(QString()));
    EXPECT_FALSE(loaded.LoadFromPath(folder + "/none.bmp"));
    // Both loads failed, so this is still the 16-pixel picture of a new CDIB.
    EXPECT_EQ(loaded.GetWidth(), 16);
    ASSERT_TRUE(loaded.LoadFromPath(folder + "/x.bmp"));
    EXPECT_EQ(loaded.GetWidth(), 3);
    EXPECT_EQ(loaded.GetHeight(), 2);
}

// The logo the build places beside the programs reads as an 8-bit bitmap that Qt reads alike.
TEST(Dib, InstalledLogo) {
    // Taken from the program's own folder, so the working directory of the test run does not
    // matter.
    const QString path = QCoreApplication::applicationDirPath() + "/logo.bmp";
    CDIB logo;
    ASSERT_TRUE(logo.LoadFromPath(path));
    EXPECT_EQ(logo.GetBitCount(), 8);
    EXPECT_GT(logo.GetWidth(), 100);
    EXPECT_EQ(logo.ToImage(), QImage(path).convertToFormat(QImage::Format_RGB32));
}

}  // namespace
}  // namespace zv
