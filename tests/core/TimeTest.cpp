/*
 * Exercises T_OTime through table-driven cases: strict parsing, the looser duration check,
 * unchecked entry of hours and minutes, conversion to seconds and minutes of the day, and text
 * output. MakeTime sets up a known time and ExpectTime compares its three parts. Besides results,
 * the cases pin down side effects: what a refused text leaves in the time, which setter clears the
 * next-day flag, and when an output string stays untouched.
 */
#include <gtest/gtest.h>

#include <QTime>

#include "T_OTime.h"

namespace zv {
namespace {

struct Hms {
    int hour, minute, second;
};

T_OTime MakeTime(int hour, int minute, int second = 0) {
    T_OTime time;
    time.Set(hour, minute, second);
    return time;
}

// The checks do not abort, so a loop goes on after a bad case; context names the input that
// failed.
void ExpectTime(const T_OTime& time, Hms expected, const char* context) {
    EXPECT_EQ(time.GetHour(), expected.hour) << context;
    EXPECT_EQ(time.GetMinute(), expected.minute) << context;
    EXPECT_EQ(time.GetSecond(), expected.second) << context;
}

TEST(TimeTest, ParseTwentyFourHourTexts) {
    // No accepted text yields 1:02:03, so finding it afterwards shows that a refused text left the
    // time alone.
    const Hms start{1, 2, 3};
    const struct {
        const char* text;
        int result;
        Hms after;
    } cases[] = {
        {"23:59", 0, {23, 59, 0}},
        {"0:00", 0, {0, 0, 0}},
        {"7:0", 0, {7, 0, 0}},
        {"7:05:00", 0, {7, 5, 0}},
        {"07:05:59", 0, {7, 5, 59}},
        {"7:5:", 0, {7, 5, 0}},
        {"24:00", -1, start},
        {"7", -1, start},
        {"7:000", -1, start},
        {"7:05:60", -1, start},
        {"7:60", -1, start},
        {":30", -1, start},
        {"", -1, start},
        {"7.30", -1, start},
        {"7:05:000", -1, start},
        {"7::5", -1, start},
        {"-1:30", -1, start},
    };
    for (const auto& c : cases) {
        T_OTime time = MakeTime(start.hour, start.minute, start.second);
        EXPECT_EQ(time.Parse(c.text, 0), c.result) << c.text;
        ExpectTime(time, c.after, c.text);
    }
    T_OTime time = MakeTime(1, 2, 3);
    EXPECT_EQ(time.Parse(QString(100, u'1'), 0), -1);
    ExpectTime(time, start, "long text");
}

TEST(TimeTest, ParseTwelveHourTextsAndOtherModes) {
    // In mode 1, half 0 is the morning and 1 the afternoon: 12:15 becomes 0:15 with half 0, and
    // 1:30 becomes 13:30 with half 1. Hours 0 and 13 do not exist on this clock and are refused.
    const struct {
        const char* text;
        std::int16_t half;
        int result;
        Hms after;
    } cases[] = {
        {"12:15", 0, 0, {0, 15, 0}},      {"12:15", 1, 0, {12, 15, 0}}, {"1:30", 1, 0, {13, 30, 0}},
        {"11:59:59", 0, 0, {11, 59, 59}}, {"0:30", 0, -1, {1, 2, 3}},   {"13:00", 1, -1, {1, 2, 3}},
    };
    for (const auto& c : cases) {
        T_OTime time = MakeTime(1, 2, 3);
        EXPECT_EQ(time.Parse(c.text, 1, c.half), c.result) << c.text;
        ExpectTime(time, c.after, c.text);
    }
    T_OTime time = MakeTime(1, 2, 3);
    EXPECT_EQ(time.Parse("7:30", 2), -1);
    // An unknown mode also returns -1 but zeroes the time, unlike a text refused in modes 0 and 1.
    ExpectTime(time, {0, 0, 0}, "mode 2");
}

TEST(TimeTest, ValidDurations) {
    // Limit 1 caps the duration at 24 hours, so 24:00 passes and 25:00 does not; limit 0 lifts the
    // cap. Trailing characters can pass, as in "5abc" and "7:305", but "7:0x" fails.
    const struct {
        const char* text;
        int limit;
        int result;
    } cases[] = {
        {"25:00", 1, -1}, {"25:00", 0, 0}, {"24:00", 1, 0}, {"25,30", 0, 0}, {"7.05", 1, 0},
        {"0x:10", 1, -1}, {"0:10", 1, 0},  {" 0:10", 1, 0}, {"7:60", 1, -1}, {"7:0x", 1, -1},
        {"7", 1, 0},      {"7:", 1, 0},    {"abc", 1, -1},  {"", 1, 0},      {"5abc", 1, 0},
        {"7:305", 1, 0},  {"7:-5", 1, -1},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(T_OTime::IsValidDuration(c.text, c.limit), c.result) << c.text << " limit " << c.limit;
    }
    // The check accepts the point without rewriting it, whereas SetFromText turns it into a colon
    // in the caller's text.
    const QString text = "7.30";
    T_OTime::IsValidDuration(text, 1);
    EXPECT_EQ(text, "7.30");
}

TEST(TimeTest, SetFromTextTakesHoursAndMinutesUnchecked) {
    // Only two minute digits count, so "7,305" gives 7:30 although the text keeps all three. There
    // is no range check, and the seconds, 7 beforehand, end up as 0.
    const struct {
        const char* text;
        const char* changedText;
        Hms after;
    } cases[] = {
        {"7.30", "7:30", {7, 30, 0}}, {"7,305", "7:305", {7, 30, 0}}, {"99:99", "99:99", {99, 99, 0}},
        {"12", "12", {12, 0, 0}},     {"x", "x", {0, 0, 0}},          {"1:2:3", "1:2:3", {1, 2, 0}},
    };
    for (const auto& c : cases) {
        T_OTime time = MakeTime(5, 6, 7);
        QString text = c.text;
        time.SetFromText(text);
        EXPECT_EQ(text, c.changedText);
        ExpectTime(time, c.after, c.text);
    }
}

TEST(TimeTest, SecondsAndMinutesOfDay) {
    T_OTime time;
    time.SetSecondsOfDay(7 * 3600 + 5 * 60 + 9);
    ExpectTime(time, {7, 5, 9}, "seconds");
    EXPECT_EQ(time.GetSecondsOfDay(), 7 * 3600 + 5 * 60 + 9);
    EXPECT_EQ(time.GetMinutesOfDay(), 7 * 60 + 5);
    // The flag adds a full day of 1440 minutes: 425 becomes 1865.
    time.SetNextDay(true);
    EXPECT_EQ(time.GetMinutesOfDay(), 1440 + 7 * 60 + 5);
    // SetSecondsOfDay keeps the next-day flag; Set clears it.
    time.SetSecondsOfDay(60);
    EXPECT_TRUE(time.IsNextDay());
    time.Set(1, 2, 3);
    EXPECT_FALSE(time.IsNextDay());
}

TEST(TimeTest, Formats) {
    // On the 12-hour clock the form without seconds pads the hour ("09:30AM") and the form with
    // seconds does not ("9:30:00AM"). Hour 0 shows as 12.
    const struct {
        Hms time;
        const char* hm24;
        const char* hm12;
        const char* hms24;
        const char* hms12;
    } cases[] = {
        {{0, 5, 9}, "00:05", "12:05AM", "00:05:09", "12:05:09AM"},
        {{9, 30, 0}, "09:30", "09:30AM", "09:30:00", "9:30:00AM"},
        {{12, 0, 1}, "12:00", "12:00PM", "12:00:01", "12:00:01PM"},
        {{23, 59, 59}, "23:59", "11:59PM", "23:59:59", "11:59:59PM"},
    };
    for (const auto& c : cases) {
        const T_OTime time = MakeTime(c.time.hour, c.time.minute, c.time.second);
        QString out;
        time.Format(out, 0);
        EXPECT_EQ(out, c.hm24);
        time.Format(out, 1);
        EXPECT_EQ(out, c.hm12);
        time.FormatWithSeconds(out, 0, true);
        EXPECT_EQ(out, c.hms24);
        time.FormatWithSeconds(out, 1, true);
        EXPECT_EQ(out, c.hms12);
        time.FormatWithSeconds(out, 1, false);
        // The last argument false drops the two-letter AM or PM suffix.
        EXPECT_EQ(out, QString(c.hms12).chopped(2));
        out = "kept";
        time.Format(out, 2);
        time.FormatWithSeconds(out, 2, true);
        EXPECT_EQ(out, "kept");
    }
}

TEST(TimeTest, DurationListForm) {
    // Width pads on the left and never cuts: 3 still gives "12:30". A zero duration shows a dash,
    // "0:00" or nothing, depending on the two switches.
    const struct {
        Hms time;
        bool nextDay;
        int width;
        bool dash;
        bool showZero;
        const char* expected;
    } cases[] = {
        {{7, 5, 0}, false, 6, false, false, "  7:05"},  {{7, 5, 0}, false, 0, false, false, "7:05"},
        {{12, 30, 0}, false, 3, false, false, "12:30"}, {{0, 0, 0}, false, 0, true, false, "-  "},
        {{0, 0, 0}, false, 0, false, false, ""},        {{0, 0, 0}, false, 5, true, false, "  -  "},
        {{0, 0, 0}, false, 0, false, true, "0:00"},     {{1, 5, 0}, true, 0, false, false, " 1:05 *"},
        {{0, 7, 0}, false, 0, false, false, "0:07"},
    };
    for (const auto& c : cases) {
        T_OTime time = MakeTime(c.time.hour, c.time.minute);
        // The flag must be set after MakeTime, because Set clears it.
        time.SetNextDay(c.nextDay);
        QString out;
        time.FormatDuration(out, c.width, c.dash, c.showZero);
        EXPECT_EQ(out, c.expected);
    }
}

TEST(TimeTest, SetNowIsTheLocalTime) {
    const QTime before = QTime::currentTime();
    T_OTime time;
    time.SetNow();
    const int seconds = time.GetSecondsOfDay();
    const int low = before.msecsSinceStartOfDay() / 1000;
    // Midnight may fall between the two readings: low is then 86399 while seconds starts again at
    // 0, which the second condition allows.
    EXPECT_TRUE(seconds >= low || seconds < 2) << seconds << " " << low;
}

}  // namespace
}  // namespace zv
