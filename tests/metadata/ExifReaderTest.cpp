// The EXIF reader: its conversions and the edge cases of its values, read from files the test builds.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <optional>

#include "MetaFileBuilder.h"
#include "MetaTestSupport.h"
#include "T_ODate.h"

namespace zv::test {
namespace {

// Checks the EXIF reader in two layers: first the static conversions of CImgExif on plain texts
// and numbers, then whole reads of small TIFFs built in memory. ExifOfIfds assembles those from
// IFD0 and, when given, an Exif and a GPS IFD, in Intel order unless told otherwise. Tags are
// passed by number, and many cases give just a make in IFD0 because the values under test sit in
// the other IFDs. An absent value shows as a false Has method, while its getter still returns a
// default. The last test reads two files into one object to show that nothing carries over.
CImgExif ExifOfIfds(const TiffIfd& ifd0, const std::optional<TiffIfd>& exif,
                    const std::optional<TiffIfd>& gps, bool intel = true) {
    TiffLayout layout;
    layout.intel = intel;
    layout.ifd0 = ifd0;
    layout.exif = exif;
    layout.gps = gps;
    return ExifOf(BuildTiff(layout));
}

TEST(ExifConversions, ParseRational) {
    // Text that is no number gives 0, as does "/5" with its empty numerator, so a result of 0 does
    // not tell a bad text from a true zero. Blanks around the number are ignored.
    const struct {
        const char* text;
        double expected;
    } cases[] = {{"1/250", 0.004}, {" 10/1 ", 10}, {"48.5", 48.5}, {"abc", 0}, {"-2/3", -2.0 / 3}, {"/5", 0}};
    for (const auto& c : cases) {
        EXPECT_DOUBLE_EQ(CImgExif::ParseRational(c.text), c.expected) << c.text;
    }
    // A zero denominator is passed on as a value that is not finite; the reader relies on this to
    // leave such tags absent.
    EXPECT_FALSE(std::isfinite(CImgExif::ParseRational("3/0")));
}

TEST(ExifConversions, ParseDegrees) {
    // The first of several parts is degrees and the last is seconds; minutes exist just when there
    // are three. So "48 30" is 48 + 30 / 3600, and a lone "48.5" counts as seconds, 48.5 / 3600.
    const struct {
        const char* text;
        double expected;
    } cases[] = {{"48/1 8/1 3000/100", 48 + 8 / 60.0 + 30 / 3600.0},
                 {"48.5", 48.5 / 3600},
                 {"48 30", 48 + 30 / 3600.0},
                 {" 10/1  0/1  36/1 ", 10.01}};
    for (const auto& c : cases) {
        EXPECT_NEAR(CImgExif::ParseDegrees(c.text), c.expected, 1e-12) << c.text;
    }
}

// Rounds to one decimal. 2.25 is exact in binary, so 22.5 is a true half and goes to 23, giving
// 2.3; the negative value mirrors it to -2.3. Rounding halves to even would give 2.2.
TEST(ExifConversions, BiasRoundsHalvesAwayFromZero) {
    const struct {
        double value;
        double expected;
    } cases[] = {{1.0 / 3, 0.3}, {-2.0 / 3, -0.7}, {-0.5, -0.5}, {2.25, 2.3}, {-2.25, -2.3}, {0, 0}};
    for (const auto& c : cases) {
        EXPECT_NEAR(CImgExif::RoundBias(c.value), c.expected, 1e-12) << c.value;
    }
}

TEST(ExifConversions, ProgramTexts) {
    // The position in this array is the program code, so the order must not change.
    const char* texts[] = {"Not defined",       "Manual",           "Normal program",
                           "Aperture priority", "Shutter priority", "Creative program",
                           "Action program",    "Portrait mode",    "Landscape mode"};
    for (int code = 0; code <= 8; ++code) {
        EXPECT_EQ(CImgExif::ExposureProgramText(code), texts[code]);
    }
    // Codes on either side of the table give an empty text instead of reading beyond it.
    EXPECT_EQ(CImgExif::ExposureProgramText(9), "");
    EXPECT_EQ(CImgExif::ExposureProgramText(-1), "");
}

TEST(ExifConversions, DateAndTimeTexts) {
    // Day and time are judged separately. A zero date has no day but a valid time of 0 seconds, a
    // date without a clock has a day alone, and 30 February with hour 25 has neither. 10:19:54 is
    // 36000 + 1140 + 54 = 37194 seconds.
    const struct {
        const char* text;
        std::optional<std::int32_t> day;
        std::optional<std::int32_t> seconds;
    } cases[] = {{"2017:10:27 10:19:54", DayNumber(2017, 10, 27), 37194},
                 {"2017:10:27 00:00:00", DayNumber(2017, 10, 27), 0},
                 {"0000:00:00 00:00:00", std::nullopt, 0},
                 {"2017:02:30 25:00:00", std::nullopt, std::nullopt},
                 {"2017:10:27", DayNumber(2017, 10, 27), std::nullopt},
                 {"", std::nullopt, std::nullopt},
                 {"    :  :     :  :  ", std::nullopt, std::nullopt}};
    for (const auto& c : cases) {
        // Fresh for each case, so a value left from the case before cannot pass for a result.
        std::optional<std::int32_t> day;
        std::optional<std::int32_t> seconds;
        CImgExif::ParseDateTime(c.text, &day, &seconds);
        EXPECT_EQ(day, c.day) << c.text;
        EXPECT_EQ(seconds, c.seconds) << c.text;
    }
    // The GPS time arrives as numbers separated by commas, the form in which the tag list writes
    // it, and not with colons.
    EXPECT_EQ(CImgExif::ParseGpsTime("10, 19, 54"), 37194);
    EXPECT_EQ(CImgExif::ParseGpsTime("7, 5, 3"), 7 * 3600 + 5 * 60 + 3);
    EXPECT_EQ(CImgExif::ParseGpsTime("25, 0, 0"), std::nullopt);
    EXPECT_EQ(CImgExif::ParseGpsTime(""), std::nullopt);
}

TEST(ExifReader, ExposureTimeIsTheReciprocalAndZeroStaysAbsent) {
    // The reader stores 1 / time, so 1/250 s becomes 250 and 10 s becomes 0.1. A time of 0 has no
    // reciprocal, and 1/0 is no finite time; both must end as absent rather than as infinity or 0.
    const struct {
        std::vector<std::int64_t> rational;
        std::optional<double> expected;
    } cases[] = {
        {{1, 250}, 250}, {{1, 1}, 1}, {{10, 1}, 0.1}, {{0, 1}, std::nullopt}, {{1, 0}, std::nullopt}};
    for (const auto& c : cases) {
        const CImgExif exif =
            ExifOfIfds(TiffIfd().Ascii(271, "A"), TiffIfd().Rational(33434, c.rational), {});
        EXPECT_EQ(exif.HasExposureTime(), c.expected.has_value()) << c.rational[0] << "/" << c.rational[1];
        if (c.expected) {
            EXPECT_DOUBLE_EQ(exif.GetExposureTime(), *c.expected);
        }
    }
}

// One bad part spoils a whole coordinate: the latitude has 48/0 as its degrees, so it is absent
// although its minutes and seconds are valid. The "N" is a tag of its own and stays present.
TEST(ExifReader, ZeroDenominatorsLeaveValuesAbsent) {
    const CImgExif exif =
        ExifOfIfds(TiffIfd().Ascii(271, "A"),
                   TiffIfd()
                       .Rational(33437, {5, 0})
                       .SRational(37380, {1, 0})
                       .Rational(37381, {0, 0})
                       .Rational(37386, {50, 0}),
                   TiffIfd().Ascii(1, "N").Rational(2, {48, 0, 8, 1, 0, 1}).Rational(6, {10, 0}));
    EXPECT_FALSE(exif.HasFNumber());
    EXPECT_FALSE(exif.HasExposureBias());
    EXPECT_FALSE(exif.HasMaxAperture());
    EXPECT_FALSE(exif.HasFocalLength());
    EXPECT_FALSE(exif.HasGpsLatitude());
    EXPECT_FALSE(exif.HasGpsAltitude());
    EXPECT_TRUE(exif.HasGpsLatitudeRef());
}

TEST(ExifReader, EveryNumberIsFiniteOrAbsent) {
    // A DOUBLE near the largest one is finite, but ten times it is not: the rounded bias must be checked.
    const auto doubleBytes = [](double value) {
        // Type 12 in the entries below is a TIFF DOUBLE, whose value is these 8 bytes.
        QByteArray bytes(8, '\0');
        std::memcpy(bytes.data(), &value, 8);  // the test machine is little-endian like the file
        return bytes;
    };
    // The limit lies at about 1.8e308: 1.7e307 times ten still fits and is kept, 1e308 times ten
    // does not. -1.25 shows that ordinary rounding still applies: -12.5 goes to -13, giving -1.3.
    const struct {
        double bias;
        std::optional<double> expected;
    } cases[] = {{1e308, std::nullopt},
                 {-1e308, std::nullopt},
                 {std::numeric_limits<double>::infinity(), std::nullopt},
                 {std::numeric_limits<double>::quiet_NaN(), std::nullopt},
                 {1.7e307, 1.7e307},
                 {-1.25, -1.3}};
    for (const auto& c : cases) {
        const CImgExif exif = ExifOfIfds(
            TiffIfd().Ascii(271, "A"),
            TiffIfd().Bytes(37380, 12, doubleBytes(c.bias)).Bytes(37386, 12, doubleBytes(c.bias)), {});
        EXPECT_EQ(exif.HasExposureBias(), c.expected.has_value()) << c.bias;
        // Holds for absent values too: the getter's default must be a number that callers can
        // calculate with.
        EXPECT_TRUE(std::isfinite(exif.GetExposureBias())) << c.bias;
        if (c.expected) {
            EXPECT_DOUBLE_EQ(exif.GetExposureBias(), *c.expected);
        }
        // Other numbers take a finite value as it is.
        EXPECT_EQ(exif.HasFocalLength(), std::isfinite(c.bias)) << c.bias;
    }
}

TEST(ExifReader, DatesFallBackToDateTimeWhenTheCaptureValueIsAbsent) {
    // Day and time fall back separately. The zero date has no day, so the day comes from DateTime,
    // but its 00:00:00 is a valid time and stays 0 instead of becoming 184 (3 * 60 + 4). The blank
    // text has neither, so both come from DateTime. A real date at midnight keeps its 0 as well.
    const struct {
        const char* original;  // null: tag absent
        const char* changed;
        std::int32_t day;
        std::int16_t minutes;
    } cases[] = {{"2017:10:27 10:19:54", "2018:01:02 03:04:05", DayNumber(2017, 10, 27), 619},
                 {nullptr, "2018:01:02 03:04:05", DayNumber(2018, 1, 2), 184},
                 {"0000:00:00 00:00:00", "2018:01:02 03:04:05", DayNumber(2018, 1, 2), 0},
                 {"2017:10:27 00:00:00", "2018:01:02 03:04:05", DayNumber(2017, 10, 27), 0},
                 {"    :  :     :  :  ", "2018:01:02 03:04:05", DayNumber(2018, 1, 2), 184}};
    for (const auto& c : cases) {
        std::optional<TiffIfd> exifIfd;
        // Without a capture text the file gets no Exif IFD at all, so the fallback must also work
        // when that IFD is missing.
        if (c.original) exifIfd = TiffIfd().Ascii(36867, c.original);
        const CImgExif exif = ExifOfIfds(TiffIfd().Ascii(306, c.changed), exifIfd, {});
        EXPECT_TRUE(exif.HasDate());
        EXPECT_EQ(exif.GetDate(), c.day) << (c.original ? c.original : "(none)");
        EXPECT_EQ(exif.GetTime(), c.minutes) << (c.original ? c.original : "(none)");
    }
    // When DateTime is a zero date too, nothing is left to fall back on and the getter gives -1.
    const CImgExif clockless = ExifOfIfds(TiffIfd().Ascii(306, "0000:00:00 00:00:00"), {}, {});
    EXPECT_FALSE(clockless.HasDate());
    EXPECT_EQ(clockless.GetDate(), -1);
}

TEST(ExifReader, GpsReferencesAndAltitude) {
    // A missing latitude reference leaves the value positive, but one that is present must be
    // exactly "N": with a trailing blank the latitude turns negative. The destination reference
    // differs: "N " still counts as north, and a missing one does not.
    const struct {
        const char* latitudeRef;  // null: absent
        const char* destRef;
        int altitudeRef;
        double latitude;
        bool destNorth;
        double altitude;
    } cases[] = {{"N", "N", 0, 48.141666666666666, true, 123.4},
                 {"S", "S", 1, -48.141666666666666, false, -123.4},
                 {nullptr, nullptr, 0, 48.141666666666666, false, 123.4},
                 {"N ", "N ", 0, -48.141666666666666, true, 123.4}};
    for (const auto& c : cases) {
        TiffIfd gps;
        if (c.latitudeRef) gps.Ascii(1, c.latitudeRef);
        if (c.destRef) gps.Ascii(19, c.destRef);
        // Tag 5 is the altitude reference, a single byte: 1 makes the altitude negative. The
        // latitude is 48 + 8 / 60 + 30 / 3600, with 3000/100 giving the 30 seconds.
        gps.Rational(2, {48, 1, 8, 1, 3000, 100}).Bytes(5, 1, QByteArray(1, char(c.altitudeRef)));
        gps.Rational(6, {1234, 10});
        const CImgExif exif = ExifOfIfds(TiffIfd().Ascii(271, "A"), {}, gps);
        const char* name = c.latitudeRef ? c.latitudeRef : "(none)";
        EXPECT_NEAR(exif.GetGpsLatitude(), c.latitude, 1e-12) << name;
        EXPECT_EQ(exif.IsGpsDestLatitudeNorth(), c.destNorth) << name;
        EXPECT_DOUBLE_EQ(exif.GetGpsAltitude(), c.altitude) << name;
    }
}

// 70000 does not fit in 16 bits and would come out as 4464 if cut, so the ISO is written as a LONG
// here. Program 9 has no text, yet its code must survive. The file is in Motorola order.
TEST(ExifReader, IsoKeepsItsFullValueAndProgramItsCode) {
    const CImgExif exif =
        ExifOfIfds(TiffIfd().Ascii(271, "A"), TiffIfd().Long(34855, {70000}).Short(34850, {9}), {}, false);
    EXPECT_EQ(exif.GetIso(), 70000);
    EXPECT_TRUE(exif.HasExposureProgram());
    EXPECT_EQ(exif.GetExposureProgram(), 9);
    EXPECT_EQ(exif.GetExposureProgramText(), "");
}

TEST(ExifReader, TextsFollowTheOneTextRule) {
    // Valid UTF-8 is read as such; other bytes are taken as Windows-1252, where 0x80 is the euro
    // sign. The text ends at the first NUL, which is why "abc\0def" is given with its length. The
    // literals are split before "e" because a hex escape would otherwise take it in as another
    // digit.
    const struct {
        QByteArray bytes;
        QString expected;
    } cases[] = {{"Gr\xC3\xBC\xC3\x9F"
                  "e",
                  QString::fromUtf8("Grüße")},
                 {"Gr\xFC\xDF"
                  "e",
                  QString::fromUtf8("Grüße")},
                 {"\x80 5", QString::fromUtf8("€ 5")},
                 {QByteArray("abc\0def", 7), "abc"},
                 {"Hi", "Hi"}};
    for (const auto& c : cases) {
        TiffIfd ifd0;
        // With its NUL "Hi" has 3 bytes and fits into the entry's 4-byte value field; the longer
        // texts are stored elsewhere and reached by offset, so both ways are read.
        ifd0.Bytes(270, 2, c.bytes + '\0').Bytes(33432, 2, c.bytes + '\0');
        const CImgExif exif = ExifOfIfds(ifd0, {}, {});
        EXPECT_EQ(exif.GetImageDescription(), c.expected) << c.bytes.toHex().toStdString();
        EXPECT_EQ(exif.GetCopyright(), c.expected);
    }
}

TEST(ExifReader, ReadingAnotherFileKeepsNothingOfTheFirst) {
    CImgExif exif;
    exif.ReadFromTags(TagsOf(BuildCameraJpeg(CameraMeta(), TestPixels(16, 16))));
    ASSERT_TRUE(exif.HasModel());
    TiffLayout second;
    // The second file has nothing but a make, so whatever else the object still reported would
    // come from the first one.
    second.ifd0.Ascii(271, "Other");
    exif.ReadFromTags(TagsOf(BuildTiff(second)));
    EXPECT_EQ(exif.GetMake(), "Other");
    EXPECT_FALSE(exif.HasModel());
    EXPECT_EQ(exif.GetModel(), "");
    EXPECT_FALSE(exif.HasDate());
    EXPECT_FALSE(exif.HasGpsLatitude());
    EXPECT_FALSE(exif.HasGpsAltitude());
    // The first file gave -123.4, so the number behind the getter must be reset as well as its
    // presence flag.
    EXPECT_DOUBLE_EQ(exif.GetGpsAltitude(), 0);
}

}  // namespace
}  // namespace zv::test
