/*
 * Checks the rules that turn a picture's stored numbers into field text and back, refuse malformed
 * typing, and build the paths of picture and thumbnail files. Most tests push a table of cases
 * through the functions and compare results, so a new rule usually means one more row. The page
 * checkers trim the texts they are given in place; their loops therefore copy each row, while the
 * formatter and path loops work on const references. An empty text stands for an unset value in
 * both directions.
 */
#include <gtest/gtest.h>

#include <vector>

#include "PictureFieldChecks.h"
#include "PictureFieldFormats.h"
#include "PictureFilePath.h"
#include "T_ODate.h"

namespace zv {
namespace {

TEST(PictureFieldFormats, PlaceValues) {
    // Unset and zero must stay apart: 0 is a real coordinate and shows all eight decimals, only
    // the marker value shows nothing.
    EXPECT_EQ(FormatCoordinate(kNoPlaceValue), QString());
    EXPECT_EQ(FormatCoordinate(0), QStringLiteral("0,00000000"));
    // Rounded, not cut: the ninth decimal 9 lifts 47.123456789 to 47,12345679.
    EXPECT_EQ(FormatCoordinate(47.123456789), QStringLiteral("47,12345679"));
    EXPECT_EQ(FormatPlaceHeight(kNoPlaceValue), QString());
    EXPECT_EQ(FormatPlaceHeight(432.5), QStringLiteral("432,50"));
    EXPECT_EQ(ParsePlaceValue(QString()), kNoPlaceValue);
    EXPECT_EQ(ParsePlaceValue(QStringLiteral("12.5")), 12.5);
    // The shown text and what the user types carry the decimal comma.
    EXPECT_EQ(ParsePlaceValue(QStringLiteral("12,5")), 12.5);
    EXPECT_EQ(ParsePlaceValue(QStringLiteral("-7,25")), -7.25);
    // Formatting and parsing again loses what lies beyond the eighth decimal, so the result is the
    // rounded number and not the one started with.
    EXPECT_EQ(ParsePlaceValue(FormatCoordinate(47.123456789)), 47.12345679);
}

TEST(PictureFieldFormats, TechnicalValues) {
    struct Case {
        QString text;
        QString expected;
    };
    // The rows cover several formatters. A correction may be negative, but one as small as
    // 0.000001 counts as none. Pixel counts are shown up to 999999 and are empty from 1000000 on.
    // Times are seconds since midnight: 52537 = 14*3600 + 35*60 + 37 gives 14:35:37, and 52500
    // drops its zero seconds.
    const Case shutter[] = {
        {FormatShutterTime(0), ""},           {FormatShutterTime(250), "250"},
        {FormatShutterTime(100), "100"},      {FormatShutterTime(0.5), "0,5"},
        {FormatShutterTime(1.25), "1,25"},    {FormatShutterTime(0.0001), "0,0001"},
        {FormatShutterTime(8000), "8000"},    {FormatShutterTime(16000), "16000"},
        {FormatShutterTime(-3), ""},          {FormatAperture(0), ""},
        {FormatAperture(5.6), "5,6"},         {FormatAperture(11), "11,0"},
        {FormatCorrection(0.000001), ""},     {FormatCorrection(-0.333), "-0,33"},
        {FormatCorrection(1), "1,00"},        {FormatFocalLength(0), ""},
        {FormatFocalLength(50), "50"},        {FormatIso(-1), ""},
        {FormatIso(51200), "51200"},          {FormatPixelCount(0), ""},
        {FormatPixelCount(-1), ""},           {FormatPixelCount(1000000), ""},
        {FormatPixelCount(999999), "999999"}, {FormatPictureTime(0), ""},
        {FormatPictureTime(-1), ""},          {FormatPictureTime(52537), "14:35:37"},
        {FormatPictureTime(52500), "14:35"},  {FormatPictureTime(60), "00:01"},
    };
    for (const Case& c : shutter) EXPECT_EQ(c.text, c.expected);
}

// A picture date reads as the date's own format gives it, for every day from the first ones to past the last,
// and an unset day reads empty.
TEST(PictureFieldFormats, PictureDateAsTheDateFormatsIt) {
    EXPECT_EQ(FormatPictureDate(-1), QString());
    std::vector<qint32> days;
    // Takes days 0 to 39999 one by one, then every 37th up to 2999963: 120000 days in all instead
    // of three million.
    for (qint32 day = 0; day < 3000000; day += day < 40000 ? 1 : 37) days.push_back(day);
    for (const qint32 day : days) {
        T_ODate date;
        date.SetDayNumber(day);
        QString expected;
        date.Format(expected, 0);
        // ASSERT ends the test at the first wrong day; EXPECT could report the same broken rule up
        // to 120000 times.
        ASSERT_EQ(FormatPictureDate(day), expected) << day;
    }
    // The loop only compares two formatters with each other. This fixed date ties them to a
    // literal text, day before month.
    T_ODate date;
    date.Set(2024, 8, 22);
    EXPECT_EQ(FormatPictureDate(date.GetDayNumber()), QStringLiteral("22.08.2024"));
}

TEST(PictureFieldFormats, AreaAndRatio) {
    struct Case {
        int width;
        int height;
        const char* area;
        const char* ratio;
    };
    // The larger the area, the fewer the decimals: 2,000 and 6,00 and 12,0 and 60. 3264 x 2448 is
    // 7990272 pixels, hence 7,99. A width of 0 still has the ratio 0,0, but a height of 0 would be
    // the divisor and gives an empty text.
    const Case cases[] = {
        {4000, 3000, "12,0", "1,3"}, {1000, 1000, "1,000", "1,0"},
        {3000, 2000, "6,00", "1,5"}, {2000, 1000, "2,000", "2,0"},
        {10000, 6000, "60", "1,7"},  {0, 1000, "", "0,0"},
        {3264, 2448, "7,99", "1,3"}, {1000, 0, "", ""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(FormatMegaPixels(c.width, c.height), QString::fromLatin1(c.area))
            << c.width << "x" << c.height;
        EXPECT_EQ(FormatAspectRatio(c.width, c.height), QString::fromLatin1(c.ratio))
            << c.width << "x" << c.height;
    }
}

TEST(PictureFieldFormats, UntouchedTextGivesTheStoredNumberBack) {
    CShownNumber<double> aperture;
    const auto parse = [](const QString& text) { return text.isEmpty() ? 0.0 : text.toDouble(); };
    EXPECT_EQ(aperture.Take(QStringLiteral("5.6"), parse), 5.6);  // nothing shown yet: parsed
    aperture.Show(5.66, FormatAperture(5.66));
    EXPECT_EQ(aperture.Take(QStringLiteral("5,7"), parse), 5.66);
    // A text other than the shown one is parsed, and so is a cleared field, which becomes 0
    // instead of falling back to 5.66.
    EXPECT_EQ(aperture.Take(QStringLiteral("8"), parse), 8.0);
    EXPECT_EQ(aperture.Take(QString(), parse), 0.0);
}

TEST(PictureFieldChecks, GeneralPage) {
    struct Case {
        QString y, x, height;
        CFieldRefusal expected;
    };
    // An empty refusal means accepted. 1908 belongs to y, 1907 to x and 1572 to the height. A
    // number may have one leading minus and one separator, point or comma; a second separator, a
    // lone minus or a minus inside is refused. Empty fields pass.
    const Case cases[] = {
        {"12.5", "", "", {}},           {" 12.5 ", "-7", "300", {}},      {"12.5.3", "", "", {1908, 884}},
        {"12,5", "", "", {}},           {"12.5", "abc", "", {1907, 884}}, {"", "", "1.2.3", {1572, 342}},
        {"-", "", "", {1908, 884}},     {"1-2", "", "", {1908, 884}},     {"", "-0,5", "12,25", {}},
        {"1,2.5", "", "", {1908, 884}}, {"", "1,,5", "", {1907, 884}},    {"", "", "4,5,6", {1572, 342}},
    };
    // Copied on purpose: the check writes the trimmed texts back into its arguments.
    for (Case c : cases) {
        EXPECT_EQ(CheckGeneralPageValues(c.y, c.x, c.height), c.expected)
            << c.y.toStdString() << "|" << c.x.toStdString();
    }
    QString y = QStringLiteral("\t12.5 "), x, h = QStringLiteral(" 4 ");
    EXPECT_FALSE(CheckGeneralPageValues(y, x, h));
    EXPECT_EQ(y, QStringLiteral("12.5"));
    EXPECT_EQ(h, QStringLiteral("4"));
}

TEST(PictureFieldChecks, TechnicalPage) {
    struct Case {
        CTechPageTexts texts;
        CFieldRefusal expected;
    };
    // Focal length and ISO take whole numbers with different limits: 40000 is refused for the
    // first, 51200 accepted for the second. A fraction such as 1/250 and a leading plus are
    // refused. With two bad fields, "x" and "y", only the first one, the focal length, is
    // reported.
    const Case cases[] = {
        {{"50", "5.6", "250", "-0.3", "100"}, {}}, {{" 50", "", "", "", ""}, {}},
        {{"5 0", "", "", "", ""}, {1475, 341}},    {{"40000", "", "", "", ""}, {1475, 341}},
        {{"", " 5.6", "", "", ""}, {1477, 342}},   {{"", "5,6", "", "", ""}, {}},
        {{"", "", "1/250", "", ""}, {1744, 342}},  {{"", "", "", "+1", ""}, {1520, 342}},
        {{"", "", "", "", "ISO"}, {1521, 341}},    {{"", "", "", "", "51200"}, {}},
        {{"x", "y", "", "", ""}, {1475, 341}},     {{"", "5,6.1", "", "", ""}, {1477, 342}},
        {{"", "", "0,004", "-0,3", ""}, {}},       {{"", "", "0,0,4", "", ""}, {1744, 342}},
    };
    for (Case c : cases) {
        EXPECT_EQ(CheckTechPageValues(c.texts), c.expected)
            << c.texts.focalLength.toStdString() << "|" << c.texts.aperture.toStdString();
    }
    CTechPageTexts trimmed{" 35 ", "", "", "", " 200 "};
    EXPECT_FALSE(CheckTechPageValues(trimmed));
    EXPECT_EQ(trimmed.focalLength, QStringLiteral("35"));
    EXPECT_EQ(trimmed.iso, QStringLiteral("200"));
}

TEST(PictureFieldChecks, DigitalPage) {
    struct Case {
        QString width, height;
        CFieldRefusal expected;
    };
    // Whole numbers only, so 3.5 is refused, while -5 passes. 99999999999 consists of digits alone
    // but does not fit a 32-bit number.
    const Case cases[] = {
        {"4000", "3000", {}},
        {" 4000 ", "", {}},
        {"-5", "", {}},
        {"12 34", "", {1571, 341}},
        {"", "3.5", {1572, 341}},
        {"-", "", {1571, 341}},
        {"99999999999", "", {1571, 341}},
    };
    for (Case c : cases) {
        EXPECT_EQ(CheckDigitalPageValues(c.width, c.height), c.expected) << c.width.toStdString();
    }
}

TEST(PictureFilePath, StoredFileAndFoundFile) {
    struct Case {
        QString chosen, medium, stored;
        bool below;
    };
    // Below the medium's folder the stored path is relative to it, elsewhere the full path is
    // kept. /media/Bilder2 begins with the same characters as /media/Bilder yet is another folder,
    // so the match has to end at a separator.
    const Case cases[] = {
        {"/media/Bilder/Reise/a.jpg", "/media/Bilder", "Reise/a.jpg", true},
        {"/media/Bilder/Reise/a.jpg", "/media/Bilder/", "Reise/a.jpg", true},
        // Compared exactly: another letter case is another folder here.
        {"/media/bilder/Reise/a.jpg", "/media/Bilder", "/media/bilder/Reise/a.jpg", false},
        {"/media/Bilder2/a.jpg", "/media/Bilder", "/media/Bilder2/a.jpg", false},
        {"/home/u/A.JPG", "", "/home/u/A.JPG", false},
        {"C:/Bilder/Reise/a.jpg", "C:\\Bilder\\", "Reise/a.jpg", true},
    };
    for (const Case& c : cases) {
        // Starts as the opposite of the expected answer, so a function that leaves the flag
        // untouched fails.
        bool below = !c.below;
        EXPECT_EQ(StoredPictureFile(c.chosen, c.medium, &below).toStdString(), c.stored.toStdString());
        EXPECT_EQ(below, c.below) << c.chosen.toStdString();
    }
    // The way back from the stored path to the file: backslashes become slashes and exactly one
    // separator joins the parts. Without a medium path the stored text is already the full path.
    EXPECT_EQ(PictureFilePath("/media/Bilder", "Reise\\a.jpg"), QStringLiteral("/media/Bilder/Reise/a.jpg"));
    EXPECT_EQ(PictureFilePath("/media/Bilder/", "/Reise/a.jpg"), QStringLiteral("/media/Bilder/Reise/a.jpg"));
    EXPECT_EQ(PictureFilePath(QString(), "/home/u/a.jpg"), QStringLiteral("/home/u/a.jpg"));
}

// Delete, replace and the light table must all find the same file, with or without a closing separator.
TEST(PictureFilePath, ThumbnailFileIsNumberDotJpgInTheFolder) {
    // The number is written without padding; backslashes in the folder come out as slashes.
    EXPECT_EQ(ThumbnailFilePath("/home/u/Thumbs", 42), QStringLiteral("/home/u/Thumbs/42.jpg"));
    EXPECT_EQ(ThumbnailFilePath("/home/u/Thumbs/", 7), QStringLiteral("/home/u/Thumbs/7.jpg"));
    EXPECT_EQ(ThumbnailFilePath("C:\\Thumbs", 1), QStringLiteral("C:/Thumbs/1.jpg"));
}

}  // namespace
}  // namespace zv
