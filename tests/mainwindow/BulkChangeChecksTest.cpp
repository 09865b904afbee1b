/*
 * Checks the functions that test and convert the texts entered for a bulk change. The checking
 * functions answer whether a text may be used for a number, date or time; the converting ones turn
 * it into the stored value, with -1 for an empty text. Most tests run a table of inputs and name
 * the failing text.
 */
#include <gtest/gtest.h>

#include "BulkChangeChecks.h"
#include "PictureFieldFormats.h"

namespace zv {
namespace {

// At most one comma or point is allowed, so 7,5.1 fails as much as 1.2.3. An empty text passes as
// decimal but not as positive, while 0 counts as positive.
TEST(BulkChangeChecks, DecimalTexts) {
    struct Case {
        const char* text;
        bool decimal;
        bool positive;
    };
    const Case cases[] = {
        {"-7.5", true, false}, {"46", true, true},    {"7,5", true, true},     {"1.2.3", false, false},
        {"5.6", true, true},   {"-2.8", true, false}, {"", true, false},       {"0", true, true},
        {"12a", false, false}, {"-2,8", true, false}, {"7,5.1", false, false}, {"7,,5", false, false},
    };
    for (const Case& c : cases) {
        const QString text = QString::fromUtf8(c.text);
        EXPECT_EQ(IsDecimalTextOrEmpty(text), c.decimal) << c.text;
        EXPECT_EQ(IsPositiveDecimalText(text), c.positive) << c.text;
    }
}

// The text is trimmed even when the answer is false: three blanks come back empty. A blank between
// digits stays and is refused. "-0" passes with its sign kept.
TEST(BulkChangeChecks, PositiveWholeNumbersAreTrimmedInPlace) {
    struct Case {
        const char* text;
        bool ok;
        const char* after;
    };
    const Case cases[] = {
        {"0", true, "0"},   {" 42 ", true, "42"},  {"", false, ""},       {"-5", false, "-5"},
        {"   ", false, ""}, {"4 2", false, "4 2"}, {"1.5", false, "1.5"}, {"-0", true, "-0"},
    };
    for (const Case& c : cases) {
        QString text = QString::fromUtf8(c.text);
        EXPECT_EQ(IsPositiveWholeNumberText(text), c.ok) << c.text;
        EXPECT_EQ(text, QString::fromUtf8(c.after)) << c.text;
    }
}

TEST(BulkChangeChecks, DatesAndTimes) {
    EXPECT_TRUE(IsDateTextOrEmpty(QString()));
    EXPECT_TRUE(IsDateTextOrEmpty(QStringLiteral("29.2.2024")));
    EXPECT_TRUE(IsDateTextOrEmpty(QStringLiteral("1.2.24")));
    EXPECT_FALSE(IsDateTextOrEmpty(QStringLiteral("29.2.2023")));
    EXPECT_FALSE(IsDateTextOrEmpty(QStringLiteral("12.5")));
    EXPECT_FALSE(IsDateTextOrEmpty(QStringLiteral("1-2-2024")));

    EXPECT_EQ(DayNumberOrUnset(QString()), -1);
    // Days count from 1 January 1900 as 0. From here to 29 February 2024 it is 24 years with 6
    // leap days, 8766, plus 59 days: 36524 + 8825 = 45349.
    EXPECT_EQ(DayNumberOrUnset(QStringLiteral("01.01.2000")), 36524);
    EXPECT_EQ(DayNumberOrUnset(QStringLiteral("29.02.2024")), 45349);

    EXPECT_TRUE(IsTimeTextOrEmpty(QString()));
    EXPECT_TRUE(IsTimeTextOrEmpty(QStringLiteral("23:59")));
    EXPECT_TRUE(IsTimeTextOrEmpty(QStringLiteral("7:05:00")));
    EXPECT_FALSE(IsTimeTextOrEmpty(QStringLiteral("24:00")));
    EXPECT_FALSE(IsTimeTextOrEmpty(QStringLiteral("7")));

    EXPECT_EQ(SecondsOfDayOrUnset(QString()), -1);
    EXPECT_EQ(SecondsOfDayOrUnset(QStringLiteral("7:05:09")), 7 * 3600 + 5 * 60 + 9);
}

TEST(BulkChangeChecks, ValuesWrittenForTexts) {
    EXPECT_EQ(LeadingNumberOrUnset(QString()), -1);
    // Reading stops at the first character that is no digit. Text without leading digits gives 0,
    // which differs from the -1 for an empty text.
    EXPECT_EQ(LeadingNumberOrUnset(QStringLiteral("100a")), 100);
    EXPECT_EQ(LeadingNumberOrUnset(QStringLiteral("abc")), 0);
    EXPECT_EQ(WithoutTrailingLineBreaks(QStringLiteral("a\r\nb\r\n\n")), QStringLiteral("a\r\nb"));
}

// The prefix is replaced as plain text and no separator is added, so with an empty search the
// replacement has to bring its own, as "2009\\" does. A path that does not start with the search
// text comes back unchanged.
TEST(BulkChangeChecks, PathPrefixKeepsLetterCase) {
    struct Case {
        const char* path;
        const char* search;
        const char* replacement;
        const char* result;
    };
    const Case cases[] = {
        {"D:\\Bilder\\2009\\a.jpg", "D:\\Bilder", "E:\\Archiv", "E:\\Archiv\\2009\\a.jpg"},
        {"F:\\Foto\\b.JPG", "D:\\Bilder", "E:\\Archiv", "F:\\Foto\\b.JPG"},
        {"d:\\bilder\\c.jpg", "D:\\Bilder", "E:\\Archiv", "d:\\bilder\\c.jpg"},
        {"a.jpg", "", "2009\\", "2009\\a.jpg"},
        {"/mnt/Fotos/x.png", "/mnt/Fotos", "", "/x.png"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ReplacePathPrefix(QString::fromUtf8(c.path), QString::fromUtf8(c.search),
                                    QString::fromUtf8(c.replacement)),
                  QString::fromUtf8(c.result))
            << c.path;
    }
}

}  // namespace
}  // namespace zv
