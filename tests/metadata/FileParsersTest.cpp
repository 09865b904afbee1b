// The file-level reader classes and the tag enumeration over the checked byte layer.
#include <gtest/gtest.h>

#include <QFile>
#include <map>

#include "CImgJpg.h"
#include "CImgMetadata.h"
#include "CImgSwap.h"
#include "CImgTiff.h"
#include "CIptcData.h"
#include "CMetaByteSource.h"
#include "MetaFileBuilder.h"
#include "MetaTestSupport.h"
#include "TestEnvironment.h"

namespace zv::test {
namespace {

// Tag id -> value text of every EXIF tag listed.
std::multimap<int, QString> ExifTexts(const QByteArray& bytes) {
    const CMetaTags tags = TagsOf(bytes);
    // A multimap keeps a tag that is listed twice, so a test can prove by count that it appears
    // once.
    std::multimap<int, QString> texts;
    for (int i = 1; i <= tags.GetExifTagCount(); ++i)
        texts.emplace(tags.GetExifTagId(i), tags.GetExifTagValueString(i));
    return texts;
}

// The starting values stand for numbers copied raw from a file on a little-endian machine: Intel
// values are already right, Motorola values must have their bytes reversed.
TEST(FileParsers, SwapTurnsOnlyMotorolaValues) {
    for (bool intel : {true, false}) {
        std::uint16_t shortValue = 0x1234;
        std::uint32_t longValue = 0x12345678;
        std::int32_t signedValue = -2;  // FF FF FF FE
        // The swaps change their argument in place, which is why the variables are set anew in
        // each pass.
        CImgSwap::SwapShort(shortValue, intel);
        CImgSwap::SwapULong(longValue, intel);
        CImgSwap::SwapLong(signedValue, intel);
        EXPECT_EQ(shortValue, intel ? 0x1234 : 0x3412);
        EXPECT_EQ(longValue, intel ? 0x12345678u : 0x78563412u);
        EXPECT_EQ(signedValue, intel ? -2 : static_cast<std::int32_t>(0xFEFFFFFF));
        const unsigned char bytes[] = {0x01, 0x02, 0x03, 0x04};
        // Get16 and Get32 build the number from the bytes themselves: 01 02 is 0x0201 in Intel
        // order and 0x0102 in Motorola order.
        EXPECT_EQ(CImgSwap::Get16(bytes, intel), intel ? 0x0201 : 0x0102);
        EXPECT_EQ(CImgSwap::Get32(bytes, intel), intel ? 0x04030201u : 0x01020304u);
    }
}

TEST(FileParsers, NamesByExtension) {
    // Case is ignored and the last extension decides, so "d.tif.png" is no TIFF; a bare "jpg"
    // without a dot has no extension.
    const struct {
        const char* path;
        bool jpeg;
        bool tiff;
    } cases[] = {{"Photo.JPEG", true, false}, {"a.jp", false, false},  {"x.jpg", true, false},
                 {"jpg", false, false},       {"b.TIFF", false, true}, {"c.tif", false, true},
                 {"d.tif.png", false, false}};
    for (const auto& c : cases) {
        EXPECT_EQ(CImgJpg::IsJpegName(c.path), c.jpeg) << c.path;
        EXPECT_EQ(CImgTiff::IsTiffName(c.path), c.tiff) << c.path;
    }
}

TEST(FileParsers, MetadataReadResults) {
    const QByteArray jpeg = BuildCameraJpeg(CameraMeta(), TestPixels(16, 16));
    // The name picks the reader, not the content: valid JPEG bytes called .png are refused with
    // -2, and called .tif they reach the TIFF reader, which returns 1. A missing file gives -1.
    const struct {
        const char* name;
        QByteArray bytes;  // empty: no file
        int expected;
    } cases[] = {{"missing.jpg", {}, -1},
                 {"camera.png", jpeg, -2},
                 {"camera.JPG", jpeg, 0},
                 {"camera.tif", BuildCameraTiff(CameraMeta(), TestPixels(8, 8)), 0},
                 {"notatiff.tif", jpeg, 1}};
    for (const auto& c : cases) {
        const QString path = c.bytes.isEmpty() ? TestHome() + "/" + c.name : WriteTestFile(c.name, c.bytes);
        CImgExif exif;
        CImgIptc iptc;
        EXPECT_EQ(CImgMetadata::Read(path, exif, iptc), c.expected) << c.name;
        // The holders have values just when the result is 0.
        EXPECT_EQ(exif.HasModel(), c.expected == 0) << c.name;
        EXPECT_EQ(iptc.HasCity(), c.expected == 0) << c.name;
    }
}

TEST(FileParsers, ExifSegmentIsFoundBehindApp0AndXmp) {
    const QByteArray jpeg = BuildCameraJpeg(CameraMeta(), TestPixels(16, 16));
    const CMemorySource source(jpeg);
    CImgJpg reader;
    CImgExif exif;
    CImgIptc iptc;
    ASSERT_EQ(reader.Read(source, exif, iptc), 0);
    // The builder puts APP0 first, then an APP1 with XMP, then the APP1 with Exif. A search by
    // marker alone stops at the XMP segment, so the Exif segment has to be found by its text.
    std::int64_t app0 = 0, firstApp1 = 0, exifApp1 = 0;
    EXPECT_EQ(reader.Markers().FindMarker(0xE0, &app0), 0);
    EXPECT_EQ(reader.Markers().FindMarker(0xE1, &firstApp1), 0);
    EXPECT_EQ(reader.Markers().FindMarkerWithText(source, 0xE1, "Exif", &exifApp1), 0);
    EXPECT_LT(app0, firstApp1);
    EXPECT_LT(firstApp1, exifApp1);
    // A marker position points at the code byte behind the 0xFF; two length bytes follow, so the
    // content starts 3 bytes further on.
    EXPECT_EQ(jpeg.mid(firstApp1 + 3, 4), "http");
    EXPECT_EQ(jpeg.mid(exifApp1 + 3, 6), QByteArray("Exif\0\0", 6));
    // A failed search also overwrites the position with -1, so the value found for APP0 earlier
    // does not linger.
    EXPECT_EQ(reader.Markers().FindMarker(0xEE, &app0), -1);
    EXPECT_EQ(app0, -1);
    EXPECT_EQ(exif.GetModel(), "Acme Z7");

    const std::int64_t iptcAt = CImgJpg::FindIptcBlock(source);
    ASSERT_GT(iptcAt, 0);
    // The position is that of the resource header: the signature "8BIM" and the id 0x0404, which
    // marks IPTC data.
    EXPECT_EQ(jpeg.mid(iptcAt, 6), QByteArray("8BIM\x04\x04", 6));
}

// Resource sizes are big-endian even when the Exif block beside them is Intel. A size such as 00
// 00 01 2C is 300, but read in the Exif order it would be 0x2C010000, and the caption would be
// lost.
TEST(FileParsers, IntelExifWithBigEndianResourceSize) {
    CameraMeta meta;
    meta.intel = true;
    meta.iptc = {{120, QByteArray(300, 'x')}};  // a size above 255 tells the byte orders apart
    const CImgIptc iptc = IptcOf(BuildCameraJpeg(meta, TestPixels(8, 8)));
    EXPECT_EQ(iptc.GetCaption(), QString(300, u'x'));
}

TEST(FileParsers, AnIfdOf60EntriesIsWalkedWholeAndKeeps50) {
    for (bool intel : {true, false}) {
        TiffLayout layout;
        layout.intel = intel;
        for (int i = 0; i < 59; ++i) layout.ifd0.Short(static_cast<std::uint16_t>(1000 + i), {i});
        layout.ifd0.Ascii(33432, "(c) last entry");
        const QByteArray tiff = BuildTiff(layout);
        const CMemorySource source(tiff);
        CImgTiff reader;
        CImgExif exif;
        CImgIptc iptc;
        ASSERT_EQ(reader.Read(source, exif, iptc), 0);
        EXPECT_EQ(reader.Header().GetByteOrder(), intel ? 'I' : 'M');
        EXPECT_EQ(reader.Header().GetIfdOffset(), 8u);
        // The count is what the IFD declares; the item list stops at 50. Tag 1049 with value 49 is
        // therefore the last one kept.
        EXPECT_EQ(reader.Ifd0().GetCount(), 60);
        EXPECT_EQ(reader.Ifd0().Items().size(), 50u);
        ASSERT_NE(reader.Ifd0().FindTag(1049), nullptr);
        // The raw value field: a short sits in its first two bytes.
        EXPECT_EQ(reader.Ifd0().FindTag(1049)->value, intel ? 49u : 49u << 16);
        EXPECT_EQ(reader.Ifd0().FindTag(33432), nullptr);
        EXPECT_EQ(exif.GetCopyright(), "(c) last entry");
        EXPECT_EQ(TagsOf(tiff).GetExifTagCount(), 60);
    }
}

TEST(FileParsers, IptcDataLocatesTheBlockInJpegAndTiff) {
    CameraMeta meta;
    // 0xFC is an "ü" in a single-byte text, not UTF-8, which matches the flag switched off below.
    // The semicolon inside the first keyword must not split it.
    meta.iptc = {{25, "Berge;See"}, {25, "  "}, {90, "Z\xFCrich"}, {100, "CHE"}, {122, "Ben"}};
    meta.iptcUtf8 = false;
    for (const QByteArray& bytes :
         {BuildCameraJpeg(meta, TestPixels(8, 8)), BuildCameraTiff(meta, TestPixels(8, 8))}) {
        CIptcData data;
        ASSERT_EQ(data.ReadFromFile(CMemorySource(bytes)), 0);
        EXPECT_EQ(data.GetCity(), QString::fromUtf8("Zürich"));
        EXPECT_EQ(data.GetCountryCode(), "CHE");
        EXPECT_EQ(data.GetWriter(), "Ben");
        EXPECT_EQ(data.GetKeywordCount(), 1);  // one keyword per dataset; the blank one is skipped
        EXPECT_EQ(data.GetKeyword(0), "Berge;See");
        // An index beyond the end still yields a keyword instead of an empty text.
        EXPECT_EQ(data.GetKeyword(200), "Berge;See");
        EXPECT_TRUE(data.GetRawBlock().startsWith("\x1C\x02\x00"));
    }
    CIptcData data;
    EXPECT_EQ(data.ReadFromFile(CMemorySource(QByteArray())), -1);
    // Without datasets the JPEG stays readable but has no IPTC to find. That gives 400, the same
    // as bytes of no image format, while an empty source gives -1.
    meta.iptc.clear();
    EXPECT_EQ(data.ReadFromFile(CMemorySource(BuildCameraJpeg(meta, TestPixels(8, 8)))), 400);
    EXPECT_EQ(data.ReadFromFile(CMemorySource(QByteArray("plain text"))), 400);
}

TEST(TagEnumeration, ValueTextsInTheFormsTheReadersTake) {
    for (bool intel : {true, false}) {
        TiffLayout layout;
        layout.intel = intel;
        // Short values such as the orientation 6 sit inside the entry, where the byte order
        // decides which end of the field holds them; that is one reason to run both orders.
        layout.ifd0.Ascii(271, "Acme").Short(274, {6}).Long(256, {70000}).Ascii(306, "2017:10:27 10:19:54");
        layout.exif = TiffIfd()
                          .Rational(33434, {1, 250})
                          .SRational(37380, {-2, 3})
                          .Short(34855, {100, 200})
                          .Bytes(37500, 7, QByteArray("\x01\x02\x03", 3));
        layout.gps = TiffIfd()
                         .Bytes(0, 1, QByteArray("\x02\x02\x00\x00", 4))
                         .Ascii(1, "N")
                         .Rational(2, {48, 1, 8, 1, 3000, 100})
                         .Rational(7, {10, 1, 19, 1, 5400, 100})
                         .Ascii(29, "2017:10:27");
        const auto texts = ExifTexts(BuildTiff(layout));
        // Rationals stay fractions, lists are separated by blanks, and untyped bytes become
        // decimal numbers. The GPS time in tag 7 is the exception: its fractions are worked out
        // and joined with commas, so 5400/100 becomes 54.
        const std::multimap<int, QString> expected{
            {271, "Acme"},     {274, "6"},      {256, "70000"},           {306, "2017:10:27 10:19:54"},
            {33434, "1/250"},  {37380, "-2/3"}, {34855, "100 200"},       {37500, "1 2 3"},
            {0, "2 2 0 0"},    {1, "N"},        {2, "48/1 8/1 3000/100"}, {7, "10, 19, 54"},
            {29, "2017:10:27"}};
        for (const auto& [tag, text] : expected) {
            // Must stop the test on failure, because the next line dereferences what find returns.
            ASSERT_EQ(texts.count(tag), 1u) << tag;
            EXPECT_EQ(texts.find(tag)->second, text) << tag;
        }
        // The pointer tags are listed too (the reader passes them by); IFD1 is not.
        EXPECT_EQ(texts.count(34665), 1u);
        EXPECT_EQ(texts.count(34853), 1u);
        // The two extra entries are the Exif and GPS pointers; a larger total would mean that
        // something unexpected was listed.
        EXPECT_EQ(texts.size(), expected.size() + 2);
    }
}

TEST(TagEnumeration, ReadsFilesAndRefusesWhatIsNoFile) {
    const QString path = WriteTestFile("big.jpg", BuildCameraJpeg(CameraMeta(), TestPixels(800, 600)));
    CMetaTags tags;
    ASSERT_TRUE(tags.ReadFile(path));
    EXPECT_GT(tags.GetExifTagCount(), 20);
    // The object still holds the tags of the file read above; a failed read must drop them, which
    // the count of 0 shows.
    EXPECT_FALSE(tags.ReadFile(path + ".missing"));
    EXPECT_EQ(tags.GetExifTagCount(), 0);
    EXPECT_FALSE(tags.ReadFile(TestHome()));  // a folder is no file
}

}  // namespace
}  // namespace zv::test
