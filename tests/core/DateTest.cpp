/*
 * Checks T_ODate, a date that converts to and from text and to and from a day number, where 0 is 1
 * January 1900. QDate acts as the independent calendar for two centuries of day numbers, and
 * tables of fixed cases cover the edges. The empty date, with year, month and day 0, is where day
 * numbers out of range and many rejected inputs end up. Several tests therefore start from a real
 * date, to tell a cleared date from an untouched one.
 */
#include <gtest/gtest.h>

#include <QDate>

#include "T_ODate.h"

namespace zv {
namespace {

// As an expected value, {0, 0, 0} stands for the empty date.
struct Ymd {
    int year, month, day;
};

// Goes through Set, so short years are mapped (99 becomes 1999), while month and day are taken
// unchecked, which lets tests build dates that do not exist.
T_ODate MakeDate(int year, int month, int day) {
    T_ODate date;
    date.Set(year, static_cast<std::int16_t>(month), static_cast<std::int16_t>(day));
    return date;
}

void ExpectDate(const T_ODate& date, Ymd expected, const QString& context) {
    EXPECT_EQ(date.GetYear(), expected.year) << context.toStdString();
    EXPECT_EQ(date.GetMonth(), expected.month) << context.toStdString();
    EXPECT_EQ(date.GetDay(), expected.day) << context.toStdString();
}

const QDate kDayZero(1900, 1, 1);

TEST(DateTest, DayNumbersMatchTheCalendarFrom1900To2100) {
    // Comes to 73107, the last number in the table of known days below.
    const int last = kDayZero.daysTo(QDate(2100, 2, 28));
    for (int n = 0; n <= last; ++n) {
        const QDate expected = kDayZero.addDays(n);
        T_ODate date;
        date.SetDayNumber(n);
        // ASSERT stops at the first wrong day; a shifted calendar would otherwise print tens of
        // thousands of failures.
        ASSERT_EQ(date.GetYear(), expected.year()) << n;
        ASSERT_EQ(date.GetMonth(), expected.month()) << n;
        ASSERT_EQ(date.GetDay(), expected.day()) << n;
        ASSERT_EQ(date.GetDayNumber(), n);
        // QDate counts Monday as 1 and GetWeekday() counts it as 0. Day 0 was a Monday, so it
        // gives 0.
        ASSERT_EQ(date.GetWeekday(), expected.dayOfWeek() - 1) << n;
    }
}

TEST(DateTest, KnownDayNumbers) {
    // Day 58 is followed by 1 March because 1900 was no leap year. 2000 was one: 36524 + 31 + 28 =
    // 36583 is 29 February.
    const struct {
        int dayNumber;
        Ymd date;
    } cases[] = {
        {0, {1900, 1, 1}},      {30, {1900, 1, 31}},    {31, {1900, 2, 1}},     {58, {1900, 2, 28}},
        {59, {1900, 3, 1}},     {36524, {2000, 1, 1}},  {45349, {2024, 2, 29}}, {45350, {2024, 3, 1}},
        {36583, {2000, 2, 29}}, {73107, {2100, 2, 28}},
    };
    for (const auto& c : cases) {
        T_ODate date;
        date.SetDayNumber(c.dayNumber);
        ExpectDate(date, c.date, QString::number(c.dayNumber));
        EXPECT_EQ(MakeDate(c.date.year, c.date.month, c.date.day).GetDayNumber(), c.dayNumber);
    }
}

TEST(DateTest, DayNumbersOutsideFourDigitYearsGiveTheEmptyDate) {
    const int last = MakeDate(9999, 12, 31).GetDayNumber();
    EXPECT_EQ(last, T_ODate::kLastDayNumber);
    T_ODate date;
    date.SetDayNumber(last);
    ExpectDate(date, {9999, 12, 31}, QStringLiteral("last"));
    EXPECT_EQ(date.GetDayNumber(), last);
    // A restored BI_Date of 2147483647 once showed as "-28.-3.-1295134".
    for (const int n : {last + 1, 536870912, 2147483647, -1, -2147483647 - 1}) {
        // Starts from a real date, so an empty result proves that SetDayNumber clears the date and
        // does not merely ignore the number.
        T_ODate out;
        out.Set(2000, 1, 1);
        out.SetDayNumber(n);
        EXPECT_TRUE(out.IsEmpty()) << n;
        QString text = QStringLiteral("x");
        out.Format(text, 0);
        EXPECT_EQ(text, QString()) << n;
    }
}

TEST(DateTest, EmptyDateAndTwoDigitYears) {
    T_ODate empty;
    EXPECT_TRUE(empty.IsEmpty());
    // The empty date shares number 30 with 31 January 1900, so a day number cannot carry
    // emptiness; use IsEmpty() before converting.
    EXPECT_EQ(empty.GetDayNumber(), 30);
    EXPECT_EQ(MakeDate(99, 6, 15).GetDayNumber(), MakeDate(1999, 6, 15).GetDayNumber());
    EXPECT_EQ(empty.GetWeekday(), 2);  // 31 January 1900 was a Wednesday
}

TEST(DateTest, SetMapsYears) {
    // Years 0 to 79 become 2000 to 2079, and 80 to 99 become 1980 to 1999. The other years below
    // 1900 clear the whole date, month and day included.
    const struct {
        int year;
        Ymd expected;
    } cases[] = {
        {0, {2000, 4, 9}},  {24, {2024, 4, 9}},   {79, {2079, 4, 9}},   {80, {1980, 4, 9}},
        {99, {1999, 4, 9}}, {1900, {1900, 4, 9}}, {2024, {2024, 4, 9}}, {-1, {0, 0, 0}},
        {100, {0, 0, 0}},   {500, {0, 0, 0}},     {1850, {0, 0, 0}},    {1899, {0, 0, 0}},
    };
    for (const auto& c : cases) {
        T_ODate date = MakeDate(2010, 1, 1);
        date.Set(c.year, 4, 9);
        ExpectDate(date, c.expected, QString::number(c.year));
    }
    // Month and day are not checked by Set.
    ExpectDate(MakeDate(2024, 13, 40), {2024, 13, 40}, "unchecked");
}

TEST(DateTest, SetTodayIsTheLocalDate) {
    // Today is taken before and after the call, so the test also holds when midnight falls in
    // between.
    const QDate before = QDate::currentDate();
    T_ODate date;
    date.SetToday();
    const QDate after = QDate::currentDate();
    const QDate got(date.GetYear(), date.GetMonth(), date.GetDay());
    EXPECT_TRUE(got == before || got == after);
}

TEST(DateTest, Formats) {
    const struct {
        Ymd date;
        std::int16_t format;
        const char* full;
        const char* shortForm;
    } cases[] = {
        {{2024, 2, 9}, 0, "09.02.2024", "9.2.2024"},
        {{2024, 2, 9}, 1, "02/09/2024", "2/9/2024"},
        {{1999, 12, 31}, 0, "31.12.1999", "31.12.1999"},
        {{2024, 2, 9}, 7, "09.02.2024", "9.2.2024"},
        {{0, 0, 0}, 0, "", ""},
        {{0, 0, 0}, 1, "", ""},
    };
    for (const auto& c : cases) {
        T_ODate date;
        // The empty case skips Set, because Set would turn year 0 into 2000.
        if (c.date.year) date = MakeDate(c.date.year, c.date.month, c.date.day);
        // The old text shows that an empty date empties the string instead of leaving it as it
        // was.
        QString full = "old";
        QString shortForm = "old";
        date.Format(full, c.format);
        date.FormatShort(shortForm, c.format);
        EXPECT_EQ(full, c.full);
        EXPECT_EQ(shortForm, c.shortForm);
    }
}

TEST(DateTest, ParseResultsAndTheStateLeftBehind) {
    const Ymd start{2010, 3, 4};
    const Ymd empty{0, 0, 0};
    // A result of -1 says nothing about the date left behind. "29.2.2023" clears it, "1-2-2024"
    // leaves it alone, and "12.5" has already stored day and month when the text ends, which gives
    // 12 May 2010 with the old year.
    const struct {
        const char* text;
        std::int16_t format;
        int result;
        Ymd after;
    } cases[] = {
        {"1.2.24", 0, 0, {2024, 2, 1}},
        {"01.02.2024", 0, 0, {2024, 2, 1}},
        {"29.2.2024", 0, 0, {2024, 2, 29}},
        {"31.12.2099", 0, 0, {2099, 12, 31}},
        {"1.1.1900", 0, 0, {1900, 1, 1}},
        {"1.2.85", 0, 0, {1985, 2, 1}},
        {"1.2.79", 0, 0, {2079, 2, 1}},
        {"1.2.0", 0, 0, {2000, 2, 1}},
        {"1.2.2024.7", 0, 0, {2024, 2, 1}},
        {"02/29/2024", 1, 0, {2024, 2, 29}},
        {"29.2.2023", 0, -1, empty},
        {"31.4.2024", 0, -1, empty},
        {"0.4.2024", 0, -1, empty},
        {"1.13.2024", 0, -1, empty},
        {"29.2.1900", 0, -1, empty},
        {"1.5.1850", 0, -1, empty},
        {"1.5.500", 0, -1, empty},
        {"1.5.70000", 0, -1, empty},
        {"1..2024", 0, -1, empty},
        {"1.2.", 0, -1, empty},
        {"", 0, -1, empty},
        {"12.5", 0, -1, {2010, 5, 12}},
        {"12", 0, -1, {2010, 3, 12}},
        {"1-2-2024", 0, -1, start},
        {".1.2024", 0, -1, start},
        {"1.2.2024", 1, -1, start},
        {"01/02/2024 ", 1, -1, start},
        {"1.2.0000000000000000000000000000000000000", 0, -1, start},
        {"1.2.00000000000000000000000000000000024", 0, -1, empty},
        {"1234567890.2.2024", 0, -1, empty},
    };
    for (const auto& c : cases) {
        T_ODate date = MakeDate(start.year, start.month, start.day);
        EXPECT_EQ(date.Parse(c.text, c.format), c.result) << c.text;
        ExpectDate(date, c.after, c.text);
    }
}

TEST(DateTest, ParseOtherFormatsReadOnlyTheYear) {
    // Set accepts this date although 2010 had no 29 February. Format 5 then replaces the year and
    // checks the result: 2024 makes it a real date, 2023 does not and empties it.
    T_ODate date = MakeDate(2010, 2, 29);
    EXPECT_EQ(date.Parse("2024", 5), 0);
    ExpectDate(date, {2024, 2, 29}, "leap year");
    EXPECT_EQ(date.Parse("2023", 5), -1);
    EXPECT_TRUE(date.IsEmpty());
}

TEST(DateTest, ParsedDatesFormatBack) {
    // The texts are zero-padded because Format writes them that way. Three of them lie around the
    // end of February 1900, where a wrongly assumed leap day would shift the result.
    for (const char* text : {"01.01.1900", "28.02.1900", "01.03.1900", "29.02.2000", "31.12.2099"}) {
        T_ODate date;
        ASSERT_EQ(date.Parse(text, 0), 0) << text;
        T_ODate copy;
        copy.SetDayNumber(date.GetDayNumber());
        QString out;
        copy.Format(out, 0);
        EXPECT_EQ(out, text);
    }
}

}  // namespace
}  // namespace zv
