/*
 * Runs CImgTransform on files in a temporary folder and judges it by its return code, by the
 * destination path it may change, and by the size, pixels, quantisation tables and metadata of
 * what it wrote. With nothing set a run copies the file byte for byte; with a change to make it
 * loads the picture, alters it and writes it anew. Static helpers for fitting, reducing and
 * watermarks are also checked directly against tables of numbers. The last tests cover the placing
 * of metadata segments in a JPEG and the expansion of the watermark text.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImageReader>

#include "CGdPictureImaging.h"
#include "CImgExif.h"
#include "CImgIptc.h"
#include "CImgMetadata.h"
#include "CImgSign.h"
#include "CImgTransform.h"
#include "CJpegSegments.h"
#include "CMetaByteSource.h"
#include "CMetaTags.h"
#include "CTiffWalker.h"
#include "CameraFiles.h"
#include "ImageTestSupport.h"
#include "JpegMetadataCopy.h"
#include "MetaFileBuilder.h"
#include "TestFiles.h"

namespace zv {
namespace {

// googletest builds a new fixture object for each test, so each one works with an imaging object
// of its own, and SetUp fills in the folder before the test body uses Path.
class ImageTransform : public ::testing::Test {
  protected:
    void SetUp() override { folder = test::MakeTempFolder("transform"); }
    QString Path(const QString& name) const { return folder + '/' + name; }
    QString WritePng(const QString& name, const QImage& image) const {
        // EXPECT rather than ASSERT, because ASSERT cannot be used in a function that returns a
        // value. After a failed save the test runs on with a path that may lead to no file.
        EXPECT_TRUE(image.save(Path(name), "png"));
        return Path(name);
    }
    // The destination is passed by reference because a run can rename it, for example from
    // Bild.psd to Bildpsd.jpg. Callers must look for the result under the path they find there
    // afterwards.
    int Run(const CImgTransform& transform, const QString& source, QString& destination) {
        return transform.Run(source, destination, imaging);
    }
    // A white 150 x 100 picture, on which any watermark ink shows.
    static QImage White() {
        QImage white(150, 100, QImage::Format_RGB32);
        white.fill(Qt::white);
        return white;
    }
    static LogFontData WatermarkFont() {
        LogFontData font;
        font.faceName = QStringLiteral("DejaVu Sans");
        // Negative by the LOGFONT convention, in which a height below zero gives the size of the
        // characters themselves.
        font.height = -14;
        return font;
    }

    QString folder;
    CGdPictureImaging imaging;
};

TEST_F(ImageTransform, NothingSetCopiesWithoutOverwriting) {
    const QString source = WritePng("a.png", test::QuarterPicture(20, 10));
    const QByteArray original = test::ReadFile(source);
    CImgTransform plain;
    // Source and destination are the same path here: the run must answer done and leave the bytes
    // alone, not fail because the destination exists.
    QString same = source;
    EXPECT_EQ(Run(plain, source, same), CImgTransform::kDone);
    EXPECT_EQ(test::ReadFile(source), original);

    QString copy = Path("copy.png");
    EXPECT_EQ(Run(plain, source, copy), CImgTransform::kDone);
    EXPECT_EQ(test::ReadFile(copy), original);

    QString existing = Path("existing.png");
    test::WriteFile(existing, "keep me");
    EXPECT_EQ(Run(plain, source, existing), CImgTransform::kCopyFailed);
    EXPECT_EQ(test::ReadFile(existing), QByteArray("keep me"));

    // Turns that give code 0 change nothing either.
    CImgTransform unturned;
    // A turn of -1 means that no turn is asked for, and the mirror flag of 1 beside it has no
    // effect then.
    unturned.SetRotation(-1, 1);
    QString again = Path("again.png");
    EXPECT_EQ(Run(unturned, source, again), CImgTransform::kDone);
    EXPECT_EQ(test::ReadFile(again), original);
}

TEST_F(ImageTransform, QualityAloneReencodesInPlaceAndReachesTheWriter) {
    const QImage picture = test::QuarterPicture(64, 48);
    const QString path = Path("same.jpg");
    test::WriteFile(path, test::QtJpeg(picture, 95));
    CImgTransform transform;
    transform.SetJpegQuality(30);
    QString destination = path;
    ASSERT_EQ(Run(transform, path, destination), CImgTransform::kDone);
    EXPECT_EQ(destination, path);
    // The tables depend on the quality, so tables equal to those Qt writes at 30 show that the 30
    // reached the writer. The source was written at 95, so leaving it as it was would fail here.
    EXPECT_EQ(test::JpegQuantisationTables(test::ReadFile(path)),
              test::JpegQuantisationTables(test::QtJpeg(picture, 30)));
    EXPECT_EQ(QImageReader(path).size(), QSize(64, 48));

    // Qualities outside 1..100 are clamped.
    for (const auto& [asked, used] : {std::pair{150, 100}, std::pair{0, 1}, std::pair{-5, 1}}) {
        CImgTransform clamped;
        // An asked 0 counts as a quality that was set: it becomes 1, not the 95 used when none is
        // set.
        clamped.SetJpegQuality(asked);
        QString out = Path(QStringLiteral("clamped%1.jpg").arg(asked));
        ASSERT_EQ(Run(clamped, path, out), CImgTransform::kDone);
        EXPECT_EQ(test::JpegQuantisationTables(test::ReadFile(out)),
                  test::JpegQuantisationTables(test::QtJpeg(picture, used)))
            << asked;
    }

    // Without a quality set the writer gets 95; an existing destination is replaced by a transformation.
    CImgTransform fitted;
    fitted.SetMaxSize(32);
    QString other = Path("existing.jpg");
    test::WriteFile(other, "old");
    ASSERT_EQ(Run(fitted, path, other), CImgTransform::kDone);
    EXPECT_EQ(test::JpegQuantisationTables(test::ReadFile(other)),
              test::JpegQuantisationTables(test::QtJpeg(picture, 95)));
    // The longer edge, 64, becomes 32, and the other follows: 48 * 32 / 64 = 24.
    EXPECT_EQ(QImageReader(other).size(), QSize(32, 24));
}

TEST_F(ImageTransform, FitTable) {
    struct Case {
        QSize size;
        int edge;
        QSize fitted;
    };
    // The longer edge becomes the asked one, upwards as well as downwards, and the other is cut to
    // a whole number: 2000 * 150 / 3001 = 99.97 gives 99. It never falls below 1: for 3000 x 1 the
    // product would be 0.05.
    const Case cases[] = {
        {{100, 50}, 150, {150, 75}},   {{3000, 2000}, 150, {150, 100}}, {{2000, 3000}, 150, {100, 150}},
        {{500, 500}, 150, {150, 150}}, {{3001, 2000}, 150, {150, 99}},  {{3000, 1}, 150, {150, 1}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CImgTransform::FitToMaxSize(c.size, c.edge), c.fitted) << c.size.width();

    const QString source = WritePng("wide.png", test::QuarterPicture(100, 50));
    CImgTransform transform;
    // Without a second argument SetMaxSize fits, and so enlarges: 100 x 50 becomes 150 x 75. The
    // next test covers the reducing kind.
    transform.SetMaxSize(150);
    QString destination = Path("wide150.png");
    ASSERT_EQ(Run(transform, source, destination), CImgTransform::kDone);
    EXPECT_EQ(QImage(destination).size(), QSize(150, 75));
}

// "Verkleinern" reduces: a picture that fits keeps its size, whichever way the edge is asked for.
TEST_F(ImageTransform, ReducingNeverEnlarges) {
    struct Case {
        QSize size;
        int edge;
        QSize reduced;
    };
    // Where the longer edge is over the limit, the sum is that of the fit table: 1201 x 800 gives
    // 800 * 1200 / 1201 = 799.3, cut to 799. An edge equal to the limit counts as fitting, and an
    // edge of 0 sets no limit.
    const Case cases[] = {
        {{100, 68}, 1200, {100, 68}},     {{1200, 800}, 1200, {1200, 800}}, {{1201, 800}, 1200, {1200, 799}},
        {{800, 1600}, 1200, {600, 1200}}, {{3000, 1}, 150, {150, 1}},       {{40, 40}, 0, {40, 40}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CImgTransform::ReduceToMaxSize(c.size, c.edge), c.reduced)
            << c.size.width() << "/" << c.edge;

    const QString source = WritePng("small.png", test::QuarterPicture(100, 68));
    CImgTransform byParams;
    // A size given through the image parameters must reduce only, although SetMaxSize alone would
    // enlarge.
    byParams.SetImageParams({.resizeOn = 1, .maxSize = 1200});
    CImgTransform byEdge;
    byEdge.SetMaxSize(1200, CImgTransform::Fit::kReduceOnly);
    // Copied after the edge was set, so it reduces only as well. The quarter turn swaps the sides,
    // 100 x 68 to 68 x 100, without scaling.
    CImgTransform turned = byEdge;
    turned.SetRotation(1, 0);
    // The entries hold references, so the three transformations above have to outlive the loop.
    const struct {
        const char* name;
        const CImgTransform& transform;
        QSize size;
    } runs[] = {{"params", byParams, {100, 68}}, {"edge", byEdge, {100, 68}}, {"turned", turned, {68, 100}}};
    for (const auto& run : runs) {
        QString destination = Path(QStringLiteral("small-%1.png").arg(QLatin1String(run.name)));
        ASSERT_EQ(Run(run.transform, source, destination), CImgTransform::kDone) << run.name;
        EXPECT_EQ(QImage(destination).size(), run.size) << run.name;
    }
}

TEST_F(ImageTransform, TurnsBeforeSaving) {
    const QString source = WritePng("letters.png", test::LetterPicture("abc/def"));
    for (const test::RotationCase& c : test::kRotationCases) {
        CImgTransform transform;
        // Splits the code into quarter turns and mirroring. Code 5 is two turns and a mirroring:
        // abc/def becomes fed/cba and then def/abc. PNG is lossless, so the letters can be read
        // back exactly.
        transform.SetRotation(c.code / 2, c.code % 2);
        QString destination = Path(QStringLiteral("turned%1.png").arg(c.code));
        ASSERT_EQ(Run(transform, source, destination), CImgTransform::kDone);
        EXPECT_EQ(test::LetterRows(QImage(destination)), QString::fromLatin1(c.rows)) << c.code;
    }
}

TEST_F(ImageTransform, UnwritableFormatsBecomeJpegInTheSameFolder) {
    const QString source = WritePng("src.png", test::QuarterPicture(20, 10));
    // The dot in the folder name must not be taken for the start of the file's ending.
    QDir().mkpath(Path("a.b"));
    struct Case {
        QString destination;
        QString written;
        const char* format;
    };
    // An ending that cannot be written loses its dot and gets .jpg behind it, so Bild.psd and
    // Bild.jp2 from one folder do not end up in the same file. A name without an ending, or with
    // only a leading dot, is kept and gets JPEG content. Endings are matched without regard to
    // case, as Bild.BMP shows.
    const Case cases[] = {
        {Path("Bild.tif"), Path("Bild.tif"), "tiff"},
        {Path("Bild.psd"), Path("Bildpsd.jpg"), "jpeg"},
        {Path("Bild.jp2"), Path("Bildjp2.jpg"), "jpeg"},
        {Path("Bild.gif"), Path("Bildgif.jpg"), "jpeg"},
        {Path("Bild.cr2"), Path("Bildcr2.jpg"), "jpeg"},
        {Path("a.b/datei"), Path("a.b/datei"), "jpeg"},
        {Path("a.b/.versteckt"), Path("a.b/.versteckt"), "jpeg"},
        {Path("Bild.BMP"), Path("Bild.BMP"), "bmp"},
    };
    CImgTransform transform;
    transform.SetMaxSize(16);
    for (const Case& c : cases) {
        QString destination = c.destination;
        ASSERT_EQ(Run(transform, source, destination), CImgTransform::kDone) << c.destination.toStdString();
        EXPECT_EQ(destination, c.written);
        QImageReader reader(c.written);
        // The ending says nothing about the content in cases such as a.b/datei, so the reader has
        // to look at the bytes.
        reader.setDecideFormatFromContent(true);
        EXPECT_EQ(reader.format(), c.format) << c.written.toStdString();
        EXPECT_EQ(reader.size(), QSize(16, 8));
    }
    // This is the name that would come out if the folder's dot were treated like the dot of an
    // ending.
    EXPECT_FALSE(QFileInfo::exists(Path("ab/datei.jpg")));
}

TEST_F(ImageTransform, FailuresAreReported) {
    const QString source = WritePng("src.png", test::QuarterPicture(20, 10));
    CImgTransform transform;
    transform.SetMaxSize(10);
    QString destination = Path("out.png");
    EXPECT_EQ(Run(transform, Path("missing.png"), destination), CImgTransform::kSourceMissing);
    // With nothing set the run would only copy; a missing source must give the same code on that
    // path too.
    EXPECT_EQ(Run(CImgTransform(), Path("missing.png"), destination), CImgTransform::kSourceMissing);
    EXPECT_FALSE(QFileInfo::exists(destination));

    QString noFolder = Path("no/such/folder/out.png");
    // The source is sound and only the writing fails, so the answer is kSaveFailed. The missing
    // folders are not created for the caller.
    EXPECT_EQ(Run(transform, source, noFolder), CImgTransform::kSaveFailed);

    test::WriteFile(Path("text.jpg"), "not a picture");
    EXPECT_EQ(Run(transform, Path("text.jpg"), destination), CImgTransform::kLoadFailed);
    EXPECT_FALSE(QFileInfo::exists(destination));
}

// Header sound, pixel data not: the size is known, the transformation cannot load it.
TEST_F(ImageTransform, UndecodablePixelsAnswerLoadFailed) {
    QByteArray png = test::ReadFile(WritePng("good.png", test::QuarterPicture(40, 30)));
    const qsizetype data = png.indexOf("IDAT") + 4;
    for (qsizetype i = data; i < data + 20; ++i) png[i] = char(0x5A);
    test::WriteFile(Path("broken.png"), png);
    const int id = imaging.LoadFromFile(Path("broken.png"));
    EXPECT_EQ(imaging.GetWidth(id), 40);
    // The id belongs to this test alone; the runs below load the file themselves.
    imaging.ReleaseImage(id);
    // 20 stands for a run that resizes and 0 for one that only re-encodes. Both need the pixels,
    // so both must fail at loading and leave no destination behind.
    for (int edge : {20, 0}) {
        CImgTransform transform;
        if (edge > 0)
            transform.SetMaxSize(edge);
        else
            transform.SetJpegQuality(80);
        QString destination = Path("broken.jpg");
        EXPECT_EQ(Run(transform, Path("broken.png"), destination), CImgTransform::kLoadFailed) << edge;
        EXPECT_FALSE(QFileInfo::exists(destination));
    }
}

TEST(Watermark, PositionsColourAndStyle) {
    struct Position {
        int position;
        QPoint at;
    };
    // The cases follow a grid of three by three counted row by row. For text of 40 x 12 on 150 x
    // 100, position 8 keeps 2 pixels from the right and bottom: 150 - 40 - 2 = 108 and 100 - 12 -
    // 2 = 86. Position 4 is centred: 110 / 2 = 55 and 88 / 2 = 44. The top row sits at -1, and
    // numbers outside the grid, here 9 and -1, give the corner (0, 0).
    const Position positions[] = {{8, {108, 86}}, {0, {2, -1}}, {4, {55, 44}}, {1, {55, -1}},
                                  {6, {2, 86}},   {9, {0, 0}},  {-1, {0, 0}}};
    for (const Position& p : positions)
        EXPECT_EQ(CImgTransform::WatermarkPosition(p.position, {150, 100}, {40, 12}), p.at) << p.position;

    const ColorRef orange = MakeColorRef(0xFF, 0x80, 0x10);
    // The opacity in percent becomes the top byte of an ARGB value, cut to a whole number: 50 *
    // 255 / 100 = 127.5 gives 127, or 0x7F. The colour channels are not scaled with it.
    EXPECT_EQ(CImgTransform::WatermarkColour(orange, 50), 0x7FFF8010u);
    EXPECT_EQ(CImgTransform::WatermarkColour(orange, 100), 0xFFFF8010u);
    EXPECT_EQ(CImgTransform::WatermarkColour(orange, 0), 0x00FF8010u);

    struct Style {
        int weight;
        int italic;
        int style;
    };
    // The results are 0 for plain, 1 for bold italic, 2 for italic and 3 for bold. Bold begins
    // above a weight of 500, which is why 500 and 501 are both in the table.
    const Style styles[] = {{700, 1, 1}, {400, 1, 2}, {700, 0, 3}, {500, 0, 0}, {501, 0, 3}, {0, 0, 0}};
    for (const Style& s : styles) {
        LogFontData font;
        font.weight = s.weight;
        font.italic = std::uint8_t(s.italic);
        EXPECT_EQ(CImgTransform::WatermarkStyle(font), s.style) << s.weight << "/" << s.italic;
    }
}

// Ink of the watermark in a picture that was white.
QRect Inked(const QImage& image) {
    // Starts as a null rectangle, so the first dark pixel sets it and a picture without ink
    // returns an empty one. The limit of 200 leaves out white and nearly white pixels, such as the
    // slight noise of JPEG compression.
    QRect inked;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            if (qGray(image.pixel(x, y)) < 200) inked |= QRect(x, y, 1, 1);
        }
    }
    return inked;
}

TEST_F(ImageTransform, WatermarkWithoutResizeKeepsTheSize) {
    const QString source = WritePng("white.png", White());
    const LogFontData font = WatermarkFont();
    for (int position : {8, 0}) {
        CImgTransform transform;
        // A size of 0 means no resizing, so the watermark is the only change.
        transform.SetMaxSize(0);
        transform.SetWatermark(QStringLiteral("(c) Zelvoria"), font, MakeColorRef(0, 0, 0), position, 100);
        QString destination = Path(QStringLiteral("signed%1.png").arg(position));
        ASSERT_EQ(Run(transform, source, destination), CImgTransform::kDone);
        const QImage signedImage(destination);
        EXPECT_EQ(signedImage.size(), QSize(150, 100));
        const QRect inked = Inked(signedImage);
        ASSERT_FALSE(inked.isEmpty()) << position;
        if (position == 8) {
            // The bounds are loose because the extent of the text depends on the font that is
            // found. They only tell the bottom right corner from the top left one.
            EXPECT_GT(inked.left(), 40);
            EXPECT_GT(inked.top(), 70);
        } else {
            EXPECT_LT(inked.left(), 6);
            EXPECT_LT(inked.bottom(), 20);
        }
    }
    // A positive height counts as its size, an all-zero LOGFONT is the default font; alpha 0 draws nothing.
    LogFontData positive = font;
    positive.height = 14;
    CImgTransform invisible;
    invisible.SetWatermark(QStringLiteral("(c)"), positive, MakeColorRef(0, 0, 0), 4, 0);
    QString destination = Path("invisible.png");
    ASSERT_EQ(Run(invisible, source, destination), CImgTransform::kDone);
    EXPECT_TRUE(Inked(QImage(destination)).isEmpty());
    CImgTransform plainFont;
    plainFont.SetWatermark(QStringLiteral("(c)"), LogFontData{}, MakeColorRef(0, 0, 0), 4, 100);
    // Writes over the result of the invisible run, which was just seen to hold no ink, so ink
    // found now comes from this font.
    ASSERT_EQ(Run(plainFont, source, destination), CImgTransform::kDone);
    EXPECT_FALSE(Inked(QImage(destination)).isEmpty());
}

TEST_F(ImageTransform, SharpeningModesRun) {
    QImage step(40, 20, QImage::Format_RGB32);
    step.fill(qRgb(80, 80, 80));
    for (int y = 0; y < 20; ++y)
        for (int x = 20; x < 40; ++x) step.setPixel(x, y, qRgb(160, 160, 160));
    const QString source = WritePng("step.png", step);
    for (int mode : {0, 1, 2, 3}) {
        CImgTransform transform;
        transform.SetSharpen(mode);
        // Set for each mode, so that mode 3 also shows that these values sharpen nothing by
        // themselves.
        transform.SetUnsharpMask(2, 1.0, 10);
        QString destination = Path(QStringLiteral("sharp%1.png").arg(mode));
        ASSERT_EQ(Run(transform, source, destination), CImgTransform::kDone);
        const QImage sharp(destination);
        EXPECT_EQ(sharp.size(), QSize(40, 20));
        // Any other mode sharpens nothing.
        if (mode == 3) {
            // Column 19 is the last dark one before the step at 20. Sharpening pushes it below 80;
            // without sharpening, lossless PNG brings back exactly 80.
            EXPECT_EQ(qRed(sharp.pixel(19, 5)), 80);
        } else {
            EXPECT_LT(qRed(sharp.pixel(19, 5)), 80) << mode;
        }
    }
}

TEST_F(ImageTransform, ImageParamsTakeOnlyThePartsSwitchedOn) {
    const QImage white = White();
    const QString source = Path("params.jpg");
    // Written at 95, the quality a run uses when none is set. The untouched copy and the files
    // encoded again without compression switched on can therefore be checked against the same
    // tables.
    test::WriteFile(source, test::QtJpeg(white, 95));
    const LogFontData font = WatermarkFont();
    // The values are filled in while the switches are set case by case below. A value used without
    // its switch would show as a size of 50, as ink or as the tables of quality 30.
    const CImageParams off{.maxSize = 50,
                           .compressQuality = 30,
                           .sign = QStringLiteral("(c) Zelvoria"),
                           .signPos = 4,
                           .font = font,
                           .color = MakeColorRef(0, 0, 0),
                           .signAlpha = 100};
    struct Case {
        const char* name;
        int resizeOn;
        int signOn;
        int compressOn;
        QSize size;
        bool inked;
        bool copied;
    };
    // An edge of 50 makes 150 x 100 into 50 x 33, since 100 * 50 / 150 = 33.3 is cut. Only the
    // case with nothing switched on may return the source's bytes; compression alone keeps the
    // size but encodes again.
    const Case cases[] = {
        {"nothing on", 0, 0, 0, {150, 100}, false, true}, {"size", 1, 0, 0, {50, 33}, false, false},
        {"watermark", 0, 1, 0, {150, 100}, true, false},  {"compression", 0, 0, 1, {150, 100}, false, false},
        {"all", 1, 1, 1, {50, 33}, true, false},
    };
    for (const Case& c : cases) {
        CImageParams params = off;
        params.resizeOn = c.resizeOn;
        params.signOn = c.signOn;
        params.compressOn = c.compressOn;
        // Parts set before and then switched off by the parameters are gone.
        CImgTransform transform;
        transform.SetMaxSize(20);
        transform.SetWatermark(QStringLiteral("old"), font, MakeColorRef(0, 0, 0), 0, 100);
        transform.SetJpegQuality(80);
        transform.SetImageParams(params);
        QString destination = Path(QStringLiteral("params-%1.jpg").arg(QString::fromLatin1(c.name)));
        ASSERT_EQ(Run(transform, source, destination), CImgTransform::kDone) << c.name;
        const QImage result(destination);
        EXPECT_EQ(result.size(), c.size) << c.name;
        EXPECT_EQ(!Inked(result).isEmpty(), c.inked) << c.name;
        EXPECT_EQ(test::ReadFile(destination) == test::ReadFile(source), c.copied) << c.name;
        // The compression's quality reaches the writer; without it the writer's own quality counts.
        EXPECT_EQ(test::JpegQuantisationTables(test::ReadFile(destination)),
                  test::JpegQuantisationTables(test::QtJpeg(white, c.compressOn ? 30 : 95)))
            << c.name;
    }
}

// A camera JPEG of 120 x 80 pixels standing on its side (orientation 6), with an embedded thumbnail, the
// pixel dimensions in its Exif directory, GPS and IPTC.
QByteArray CameraSource(bool intel) {
    test::CameraMeta meta;
    meta.intel = intel;
    meta.orientation = 6;
    // Tags 0xA002 and 0xA003 are the pixel width and height. One is stored as a short and the
    // other as a long, so a copy has to correct both kinds of number. The single entry given for
    // IFD1 marks the thumbnail as JPEG.
    test::TiffLayout layout{.intel = intel,
                            .ifd0 = test::CameraIfd0(meta),
                            .exif = test::CameraExifIfd(meta).Short(0xA002, {120}).Long(0xA003, {80}),
                            .gps = test::CameraGpsIfd(meta),
                            .ifd1 = test::TiffIfd().Short(259, {6}),
                            .thumbnail = test::QtJpeg(test::QuarterPicture(32, 24), 80),
                            .strip = {}};
    // Exif goes into an APP1 segment behind its six-byte signature, IPTC into APP13. The length 6
    // is given so that the two zero bytes at the end of the signature are kept.
    const QByteArray segments =
        test::JpegSegment(0xE1, QByteArray("Exif\0\0", 6) + test::BuildTiff(layout)) +
        test::JpegSegment(0xED, test::BuildPhotoshopIptc(test::BuildIim(meta.iptc, meta.iptcUtf8)));
    return test::JpegWithSegments(test::QuarterPicture(120, 80), segments);
}

// What a copy's metadata says: the Exif numbers that follow the pixels, whether IFD1 is there, and the
// texts of the photographer.
struct CopiedMetadata {
    // The Exif numbers are kept as text, so that a tag that is absent reads as empty and cannot be
    // mistaken for a value.
    QString orientation;
    QString pixelX;
    QString pixelY;
    bool thumbnail = false;
    QString copyright;
    QString caption;
    int keywords = 0;
    bool gps = false;
};

// Gathers the metadata through three readers: the tag list gives the numbers, a walk over the raw
// Exif block shows whether IFD1 exists, and CImgMetadata gives the texts and GPS. A file without
// Exif is no error here; its strings for the numbers stay empty and thumbnail stays false.
CopiedMetadata ReadCopied(const QString& path) {
    CopiedMetadata read;
    CMetaTags tags;
    EXPECT_TRUE(tags.ReadFile(path));
    // Tags are counted from 1, so the count itself is the last index.
    for (int i = 1; i <= tags.GetExifTagCount(); ++i) {
        const int id = tags.GetExifTagId(i);
        if (id == 0x0112) read.orientation = tags.GetExifTagValueString(i);
        if (id == 0xA002) read.pixelX = tags.GetExifTagValueString(i);
        if (id == 0xA003) read.pixelY = tags.GetExifTagValueString(i);
    }
    const CFileSource file(path);
    CJpegSegments segments;
    segments.Walk(file);
    CTiffWalker walker;
    const CMemorySource exifBlock(segments.ExifBlock());
    if (walker.Walk(exifBlock, 0)) {
        // One entry belonging to IFD1 is enough; the thumbnail's own bytes are not looked at.
        for (const CTiffEntry& entry : walker.Entries()) read.thumbnail |= entry.ifd == ETiffIfd::Ifd1;
    }
    CImgExif exif;
    CImgIptc iptc;
    CImgMetadata::Read(path, exif, iptc);
    read.copyright = exif.GetCopyright();
    read.caption = iptc.GetCaption();
    read.keywords = iptc.GetKeywordCount();
    read.gps = exif.HasGpsLatitude();
    return read;
}

TEST_F(ImageTransform, ExportCopiesKeepExifAndIptcTellingTheTruthAboutThePixels) {
    struct Case {
        const char* name;
        bool intel;
        int turns;  // -1: the picture's orientation is not applied
        const char* file;
        QSize size;
        const char* orientation;
        bool thumbnail;
    };
    // The edge of 60 makes 120 x 80 into 60 x 40, and a quarter turn makes that 40 x 60. Once the
    // turn is in the pixels, an orientation of 6 would make viewers turn them a second time, so it
    // becomes 1, and the thumbnail goes because it would still lie on its side. Where the pixels
    // stay as stored the thumbnail still matches them and is kept.
    const Case cases[] = {
        {"turned", true, 1, "turned.jpg", {40, 60}, "1", false},
        {"turned, Motorola order", false, 1, "turned-mm.jpg", {40, 60}, "1", false},
        {"upright as stored", true, 0, "upright.jpg", {60, 40}, "1", true},
        {"orientation not applied", true, -1, "as-stored.jpg", {60, 40}, "6", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QString source = Path(QStringLiteral("camera-%1.jpg").arg(c.intel ? "ii" : "mm"));
        test::WriteFile(source, CameraSource(c.intel));
        CImgTransform transform;
        transform.SetImageParams({.resizeOn = 1, .maxSize = 60});
        // Not calling SetRotation differs from asking for 0 turns: without the call the copy keeps
        // orientation 6, while 0 turns declares the stored position upright and writes 1.
        if (c.turns >= 0) transform.SetRotation(c.turns, 0);
        QString destination = Path(QString::fromLatin1(c.file));
        ASSERT_EQ(Run(transform, source, destination), CImgTransform::kDone);
        EXPECT_EQ(QImage(destination).size(), c.size);
        const CopiedMetadata copied = ReadCopied(destination);
        EXPECT_EQ(copied.orientation, QLatin1String(c.orientation));
        // The source says 120 and 80; the copy has to state its own size, also after the sides
        // were swapped by the turn.
        EXPECT_EQ(copied.pixelX, QString::number(c.size.width()));
        EXPECT_EQ(copied.pixelY, QString::number(c.size.height()));
        EXPECT_EQ(copied.thumbnail, c.thumbnail);
        EXPECT_EQ(copied.copyright, "(c) Anna Muster");
        EXPECT_EQ(copied.caption, "Abend am See");
        EXPECT_EQ(copied.keywords, 2);
        EXPECT_TRUE(copied.gps);
    }

    // Re-encoded in place the file keeps what it had; a thumbnail (no export) carries none of it.
    const QString inPlace = Path("in-place.jpg");
    test::WriteFile(inPlace, CameraSource(true));
    CImgTransform quality;
    // Compression alone encodes the pixels again without turning them, so orientation 6 is still
    // true and has to survive along with the texts.
    quality.SetImageParams({.compressOn = 1, .compressQuality = 50});
    QString same = inPlace;
    ASSERT_EQ(Run(quality, inPlace, same), CImgTransform::kDone);
    EXPECT_EQ(ReadCopied(inPlace).orientation, "6");
    EXPECT_EQ(ReadCopied(inPlace).caption, "Abend am See");
    CImgTransform thumbnail;
    // The size is set directly and not through SetImageParams, and such a run takes no metadata
    // along.
    thumbnail.SetMaxSize(30);
    QString small = Path("thumbnail.jpg");
    ASSERT_EQ(Run(thumbnail, inPlace, small), CImgTransform::kDone);
    EXPECT_TRUE(ReadCopied(small).orientation.isEmpty());
    EXPECT_TRUE(ReadCopied(small).caption.isEmpty());
}

TEST(JpegMetadataSegments, PlacedBehindApp0InsteadOfTheCopysOwn) {
    const QByteArray exif = test::JpegSegment(0xE1, QByteArray("Exif\0\0", 6) + "new exif");
    const QByteArray iptc = test::JpegSegment(0xED, QByteArray("Photoshop 3.0\0", 14) + "new iptc");
    // XMP uses the same marker as Exif, 0xE1, and differs only in the signature behind it.
    // Replacing by marker alone would lose it.
    const QByteArray xmp = test::JpegSegment(0xE1, QByteArray("http://ns.adobe.com/xap/1.0/\0", 29) + "x");
    const QByteArray own = test::JpegSegment(0xE1, QByteArray("Exif\0\0", 6) + "old exif") +
                           test::JpegSegment(0xED, QByteArray("Photoshop 3.0\0", 14) + "old iptc") + xmp;
    const QByteArray plain = test::QtJpeg(test::QuarterPicture(16, 8), 90);
    const QByteArray copy = test::InsertSegments(plain, own);
    const QByteArray placed = WithMetadataSegments(copy, exif + iptc);
    // SOI and APP0, the new segments, then the copy's other segments and its image data.
    const qsizetype behindApp0 = copy.indexOf(own);
    ASSERT_GT(behindApp0, plain.indexOf("JFIF"));
    EXPECT_EQ(placed.left(behindApp0), copy.left(behindApp0));
    EXPECT_EQ(placed.indexOf(exif + iptc), behindApp0);
    EXPECT_EQ(placed.count("old"), 0);
    EXPECT_EQ(placed.count(xmp), 1);
    // The copy's own segments were the old Exif, the old IPTC and XMP. Taking them off and adding
    // XMP back leaves the size without the two old blocks, to which the new ones are added.
    EXPECT_EQ(placed.size(), copy.size() - own.size() + xmp.size() + exif.size() + iptc.size());
    EXPECT_EQ(QImage::fromData(placed).size(), QSize(16, 8));

    // Nothing comes of what is not a JPEG leading to its scan.
    EXPECT_TRUE(WithMetadataSegments("not a jpeg", exif).isEmpty());
    // The first input is cut off right before the scan's marker FF DA; the second goes from the
    // start marker straight to the end marker. Neither reaches image data, so the result is empty
    // rather than a damaged file.
    EXPECT_TRUE(WithMetadataSegments(plain.left(plain.indexOf("\xFF\xDA")), exif).isEmpty());
    EXPECT_TRUE(WithMetadataSegments(QByteArray("\xFF\xD8\xFF\xD9", 4), exif).isEmpty());
}

TEST(ImgSign, ExpandsNameThenYearAndKeepsTheTemplate) {
    struct Case {
        const char* templateText;
        const char* name;
        int year;
        const char* expanded;
    };
    // The name is put in before the year, so a %J inside a name is replaced too: "Ann %J" with
    // 1999 gives "Ann 1999". A placeholder may occur more than once, the year is not padded (7
    // gives "77" for %J%J), and small letters are left as they are.
    const Case cases[] = {
        {"(c) %F %J", "Muster", 2024, "(c) Muster 2024"},
        {"%F", "Ann %J", 1999, "Ann 1999"},
        {"%F/%F %J%J", "A", 7, "A/A 77"},
        {"ohne", "Muster", 2024, "ohne"},
        {"%f %j", "Muster", 2024, "%f %j"},
    };
    for (const Case& c : cases) {
        const QString templateText = QString::fromUtf8(c.templateText);
        EXPECT_EQ(CImgSign::Expand(templateText, QString::fromUtf8(c.name), c.year),
                  QString::fromUtf8(c.expanded));
        // Expand must not write into the template, so the same text can be expanded again for
        // another name or year.
        EXPECT_EQ(templateText, QString::fromUtf8(c.templateText));
    }
}

}  // namespace
}  // namespace zv
