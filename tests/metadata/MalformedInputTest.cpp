// Malformed and hostile inputs: read without a crash (the fuzz targets run the same code under sanitizers),
// with what is readable kept.
#include <gtest/gtest.h>

#include <functional>

#include "CImgJpg.h"
#include "CImgTiff.h"
#include "CIptcData.h"
#include "CMetaByteSource.h"
#include "MetaFileBuilder.h"
#include "MetaTestSupport.h"

namespace zv::test {
namespace {

const QByteArray kHeader = IntelTiffHeader();

// TIFF offsets count from the byte after the six-byte Exif prefix, so offset 8 is the first byte
// behind the TIFF header.
QByteArray ExifJpeg(const QByteArray& tiff) {
    return JpegWithSegments(TestPixels(8, 8), JpegSegment(0xE1, QByteArray("Exif\0\0", 6) + tiff));
}

QByteArray IptcJpeg(const QByteArray& iim) {
    return JpegWithSegments(TestPixels(8, 8), JpegSegment(0xED, BuildPhotoshopIptc(iim)));
}

// Marker 0x1C, record 2, dataset number, then a two-byte big-endian length: "Bern" in dataset 90
// becomes 1C 02 5A 00 04 and its four bytes. Values must stay below 32768 bytes, because the top
// bit of the length marks the extended form.
QByteArray Dataset(int dataset, const QByteArray& value) {
    return QByteArray("\x1C\x02", 2) + char(dataset) + char(value.size() >> 8) + char(value.size() & 0xFF) +
           value;
}

// bytes is a function, so an input is built only when its case runs. check gets the EXIF and IPTC
// values read from the same input.
struct MalformedCase {
    const char* name;
    std::function<QByteArray()> bytes;
    std::function<void(const CImgExif&, const CImgIptc&)> check;
};

std::vector<MalformedCase> Cases() {
    const QByteArray camera = BuildCameraJpeg(CameraMeta(), TestPixels(16, 16));
    // Position of the first TIFF byte in the camera file. Cutting 200 bytes after it leaves the
    // make readable but not the exposure time.
    const qsizetype exifAt = camera.indexOf(QByteArray("Exif\0\0", 6)) + 6;
    const QByteArray cameraTiff = BuildExifBlock(CameraMeta());
    auto makeKept = [](const CImgExif& exif, const CImgIptc&) { EXPECT_EQ(exif.GetMake(), "Acme Optical"); };
    auto nothing = [](const CImgExif& exif, const CImgIptc& iptc) {
        EXPECT_FALSE(exif.HasMake());
        EXPECT_FALSE(iptc.HasCity());
    };
    return {
        {"empty input", [] { return QByteArray(); }, nothing},
        {"SOI alone", [] { return QByteArray("\xFF\xD8", 2); }, nothing},
        {"truncated Exif segment", [=] { return camera.left(exifAt + 200); },
         [](const CImgExif& exif, const CImgIptc& iptc) {
             EXPECT_EQ(exif.GetMake(), "Acme Optical");
             EXPECT_FALSE(exif.HasExposureTime());
             EXPECT_FALSE(iptc.HasCity());
         }},
        {"segment length past the end",
         [=] {
             // The declared length 0xFFFF runs past the end, and the reader must use the bytes
             // that are there. The literal is split because the E of Exif would otherwise be taken
             // into the \xFF escape.
             return QByteArray(
                        "\xFF\xD8\xFF\xE1\xFF\xFF"
                        "Exif\0\0",
                        12) +
                    cameraTiff;
         },
         makeKept},
        {"segment length below two",
         [=] { return QByteArray("\xFF\xD8\xFF\xE1\x00\x01", 6) + camera.mid(2); }, nothing},
        {"APP1 that is XMP only",
         [] {
             // XMP shares the APP1 marker with Exif, so the reader must tell them apart by prefix
             // and still go on to the APP13 segment behind it.
             CameraMeta meta;
             return JpegWithSegments(TestPixels(8, 8),
                                     JpegSegment(0xE1, QByteArray("http://ns.adobe.com/xap/1.0/\0<x/>", 34)) +
                                         JpegSegment(0xED, BuildPhotoshopIptc(BuildIim(meta.iptc, true))));
         },
         [](const CImgExif& exif, const CImgIptc& iptc) {
             EXPECT_FALSE(exif.HasMake());
             EXPECT_EQ(iptc.GetCity(), QString::fromUtf8("Zürich"));
         }},
        {"IFD0 offset outside the file", [] { return ExifJpeg(QByteArray("II*\0\xF0\xFF\xFF\x7F", 8)); },
         nothing},
        {"Exif pointer outside the file",
         [] {
             // Only the sub-IFD is lost; the entries of IFD0 beside the bad pointer are kept.
             return ExifJpeg(kHeader + Ifd({Entry(271, 2, 3, "Ab"), Entry(34665, 4, 1, U32(0x7FFFFFF0))}));
         },
         [](const CImgExif& exif, const CImgIptc&) { EXPECT_EQ(exif.GetMake(), "Ab"); }},
        {"IFD pointing at itself",
         [] {
             // The Exif pointer leads back to offset 8, where IFD0 itself starts. A reader that
             // followed it without remembering where it had been would not end.
             return ExifJpeg(kHeader + Ifd({Entry(271, 2, 3, "Ab"), Entry(34665, 4, 1, U32(8))}, 8));
         },
         [](const CImgExif& exif, const CImgIptc&) { EXPECT_EQ(exif.GetMake(), "Ab"); }},
        {"two IFDs pointing at each other",
         [] {
             // IFD0 at 8 (26 bytes) -> Exif at 26 -> GPS at 56 -> Exif at 26 again.
             QByteArray tiff = kHeader + Ifd({Entry(34665, 4, 1, U32(26))});
             // An IFD takes 2 bytes for the count, 12 for each entry and 4 for the next link, so
             // IFD0 ends at 8 + 18 = 26 and this one at 26 + 30 = 56. Adding an entry means moving
             // the pointers too.
             tiff += Ifd({Entry(271, 2, 3, "Ab"), Entry(34853, 4, 1, U32(56))});
             tiff += Ifd({Entry(1, 2, 2, "S"), Entry(34665, 4, 1, U32(26))});
             return ExifJpeg(tiff);
         },
         [](const CImgExif& exif, const CImgIptc&) {
             EXPECT_EQ(exif.GetMake(), "Ab");
             EXPECT_FALSE(exif.IsGpsLatitudeNorth());
         }},
        {"65535 entries declared, two present",
         [] { return ExifJpeg(kHeader + U16(65535) + Entry(271, 2, 3, "Ab") + Entry(272, 2, 3, "Cd")); },
         [](const CImgExif& exif, const CImgIptc&) {
             // Entries are read up to the end of the data, whatever the count says.
             EXPECT_EQ(exif.GetMake(), "Ab");
             EXPECT_EQ(exif.GetModel(), "Cd");
         }},
        {"65535 entries present",
         [] {
             QByteArray tiff = kHeader + U16(65535);
             // The make stands last, behind 65534 fillers, so it is found only if the whole
             // directory is read. At 12 bytes an entry this is far more than a JPEG segment holds,
             // so the bare TIFF is returned.
             for (int i = 0; i < 65534; ++i) tiff += Entry(1000, 3, 1, U16(1));
             return tiff + Entry(271, 2, 3, "Ab") + U32(0);
         },
         [](const CImgExif& exif, const CImgIptc&) { EXPECT_EQ(exif.GetMake(), "Ab"); }},
        {"huge counts",
         [] {
             // 0x40000000 rationals of 8 bytes are 2^33 bytes, which is 0 in 32-bit arithmetic and
             // would then pass a bounds check. Type 99 does not exist in TIFF, so the model counts
             // as absent.
             return ExifJpeg(kHeader + Ifd({Entry(270, 2, 0xFFFFFFFF, U32(8)), Entry(271, 2, 3, "Ab"),
                                            Entry(33434, 5, 0x40000000, U32(8)), Entry(272, 99, 1, "x")}));
         },
         [](const CImgExif& exif, const CImgIptc&) {
             EXPECT_EQ(exif.GetMake(), "Ab");
             EXPECT_FALSE(exif.HasModel());
         }},
        {"value offset wrapping past 4 GiB",
         [] {
             // 0xFFFFFFF8 + 16 wraps to 8 in 32 bits, which would look like an end inside the
             // file.
             return ExifJpeg(kHeader + Ifd({Entry(270, 2, 16, U32(0xFFFFFFF8)), Entry(271, 2, 3, "Ab")}));
         },
         [](const CImgExif& exif, const CImgIptc&) {
             EXPECT_FALSE(exif.HasImageDescription());
             EXPECT_EQ(exif.GetMake(), "Ab");
         }},
        {"IIM length past the block",
         [] {
             // The caption declares 0x1388 = 5000 bytes but only five follow. It is dropped whole,
             // not shortened, and the city before it stays.
             return IptcJpeg(Dataset(90, "Bern") + QByteArray("\x1C\x02\x78\x13\x88"
                                                              "short",
                                                              10));
         },
         [](const CImgExif&, const CImgIptc& iptc) {
             EXPECT_EQ(iptc.GetCity(), "Bern");
             EXPECT_FALSE(iptc.HasCaption());
         }},
        {"extended-length dataset",
         [] {
             const QByteArray caption(40000, 'c');  // above 32767: the form writers use
             // In 0x8004 the top bit marks the extended form and the rest says that four length
             // bytes follow: 0x00009C40 = 40000. The city behind the caption is found only if
             // exactly that many bytes are skipped.
             return IptcJpeg(QByteArray("\x1C\x02\x78\x80\x04", 5) + QByteArray("\x00\x00\x9C\x40", 4) +
                             caption + Dataset(90, "Bern"));
         },
         [](const CImgExif&, const CImgIptc& iptc) {
             EXPECT_EQ(iptc.GetCaption().size(), 40000);
             EXPECT_EQ(iptc.GetCity(), "Bern");
         }},
        {"extended length of too many bytes",
         [] {
             // Nine length bytes are more than the reader accepts, so reading ends here with the
             // city kept.
             return IptcJpeg(Dataset(90, "Bern") + QByteArray("\x1C\x02\x78\x80\x09", 5) + QByteArray(9, 1));
         },
         [](const CImgExif&, const CImgIptc& iptc) {
             EXPECT_EQ(iptc.GetCity(), "Bern");
             EXPECT_FALSE(iptc.HasCaption());
         }},
        {"dataset marker inside a value",
         [] {
             // The caption's nine bytes contain what looks like a title dataset (2:5). The reader
             // must step by lengths and not search for markers. The literal is split because "bad"
             // would be read as further hex digits of \x03.
             return IptcJpeg(Dataset(120, QByteArray("x\x1C\x02\x05\x00\x03"
                                                     "bad",
                                                     9)) +
                             Dataset(90, "Bern"));
         },
         [](const CImgExif&, const CImgIptc& iptc) {
             EXPECT_FALSE(iptc.HasObjectName());
             EXPECT_EQ(iptc.GetCity(), "Bern");
         }},
        {"8BIM size past the segment",
         [] {
             QByteArray resource = BuildPhotoshopIptc(Dataset(90, "Bern"));
             // The offset skips the 14-byte signature, "8BIM", the id with the empty name, and two
             // of the four size bytes. The size becomes at least 0x7F00 = 32512, and the reader
             // must make do with the segment's end.
             resource[14 + 4 + 4 + 2] = '\x7F';  // the size's high byte
             return JpegWithSegments(TestPixels(8, 8), JpegSegment(0xED, resource));
         },
         [](const CImgExif&, const CImgIptc& iptc) { EXPECT_EQ(iptc.GetCity(), "Bern"); }},
        {"GPS time with a zero denominator",
         [] {
             TiffLayout layout;
             layout.ifd0.Ascii(271, "Ab");
             // The minutes are 19/0, so the whole time counts as absent although hour and second
             // are valid.
             layout.gps = TiffIfd().Rational(7, {10, 1, 19, 0, 54, 1});
             return BuildTiff(layout);
         },
         [](const CImgExif& exif, const CImgIptc&) {
             EXPECT_FALSE(exif.HasGpsTime());
             EXPECT_EQ(exif.GetMake(), "Ab");
         }},
        {"TIFF header alone", [] { return kHeader; }, nothing},
        {"IPTC-NAA count past the file",
         [] {
             // 0x10000000 values of type 4, four bytes each, claim 2^30 bytes. The IPTC block is
             // dropped and the directory is read on.
             return kHeader + Ifd({Entry(33723, 4, 0x10000000, U32(8)), Entry(271, 2, 3, "Ab")});
         },
         [](const CImgExif& exif, const CImgIptc& iptc) {
             EXPECT_EQ(exif.GetMake(), "Ab");
             EXPECT_FALSE(iptc.HasCity());
         }},
    };
}

TEST(MalformedInput, ReadWithoutCrashKeepingWhatIsReadable) {
    for (const MalformedCase& c : Cases()) {
        SCOPED_TRACE(c.name);
        const QByteArray bytes = c.bytes();
        c.check(ExifOf(bytes), IptcOf(bytes));
        // The file-level classes walk the same bytes.
        const CMemorySource source(bytes);
        // These results are not checked; the calls only have to return. Both file classes get
        // every input, so each also meets data that is not of its own format.
        CImgExif exif;
        CImgIptc iptc;
        CImgJpg().Read(source, exif, iptc);
        CImgTiff().Read(source, exif, iptc);
        CIptcData().ReadFromFile(source);
    }
}

}  // namespace
}  // namespace zv::test
