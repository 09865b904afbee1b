/*
 * Converts clock times and durations between numbers, typed text and display text. Parse is the
 * strict reader: it splits the text at colons and stores a time only after all parts pass.
 * SetFromText is the lenient one, while IsValidDuration judges a text and stores nothing. The
 * next-day mark is cleared by Set and shows up only in FormatDuration.
 */
#include "T_OTime.h"

#include <QTime>
#include <cstdlib>

#include "LeadingNumber.h"

namespace zv {

namespace {

// Longer texts are refused rather than read in part.
constexpr int kMaxTimeTextLength = 99;

bool OnlyZerosAndBlanks(QStringView text) {
    for (QChar c : text) {
        if (c != u'0' && c != u' ') return false;
    }
    return true;
}

// Tells a typed zero from a text whose number merely comes out as 0; "000" is refused.
bool IsZeroText(QStringView text) {
    return text == u"0" || text == u"00";
}

bool IsAcceptableMinute(std::int32_t value, QStringView text) {
    return (value >= 1 && value <= 59) || (value == 0 && IsZeroText(text));
}

// Unlike the minute, the second may be absent.
bool IsAcceptableSecond(std::int32_t value, QStringView text) {
    return (value >= 1 && value <= 59) || (value == 0 && (text.isEmpty() || IsZeroText(text)));
}

int TwelveHourClock(int hour) {
    if (hour == 0) return 12;
    return hour > 12 ? hour - 12 : hour;
}

}  // namespace

void T_OTime::Set(std::int32_t hour, std::int32_t minute, std::int32_t second) {
    m_hour = hour;
    m_minute = minute;
    m_second = second;
    m_nextDay = 0;
}

// 3725 gives 1:02:05. A negative number gives parts that are negative or zero, since C++ division
// cuts toward zero.
void T_OTime::SetSecondsOfDay(std::int32_t seconds) {
    m_hour = seconds / 3600;
    m_minute = (seconds % 3600) / 60;
    m_second = seconds % 60;
}

void T_OTime::SetNow() {
    const QTime now = QTime::currentTime();
    m_hour = now.hour();
    m_minute = now.minute();
    m_second = now.second();
}

// Rewrites the caller's text too: "7.30" becomes "7:30". Only two characters after the first colon
// are read as minutes, seconds become 0, and a text without a colon is all hours.
void T_OTime::SetFromText(QString& text) {
    text.replace(u'.', u':');
    text.replace(u',', u':');
    m_hour = m_minute = m_second = 0;
    const qsizetype colon = text.indexOf(u':');
    if (colon >= 0) {
        m_hour = LeadingNumber(QStringView(text).left(colon));
        m_minute = LeadingNumber(QStringView(text).mid(colon + 1, 2));
    } else {
        m_hour = LeadingNumber(text);
    }
}

std::int32_t T_OTime::Parse(const QString& text, std::int16_t mode, std::int16_t half) {
    if (text.size() > kMaxTimeTextLength) return -1;
    for (QChar c : text) {
        if (!IsAsciiDigit(c) && c != u':') return -1;
    }
    QStringView hourText = text;
    QStringView minuteText;
    QStringView secondText;
    const qsizetype colon = text.indexOf(u':');
    // Without a colon, or with one in front, the minute text stays empty and the text is refused
    // below. "12:30:" passes with 0 seconds.
    if (colon > 0) {
        hourText = QStringView(text).left(colon);
        const QStringView rest = QStringView(text).mid(colon + 1);
        const qsizetype second = rest.indexOf(u':');
        if (second > 0) {
            minuteText = rest.left(second);
            secondText = rest.mid(second + 1);
        } else {
            minuteText = rest;
        }
    }
    if (hourText.isEmpty() || minuteText.isEmpty()) return -1;

    const std::int32_t hour = LeadingNumber(hourText);
    const std::int32_t minute = LeadingNumber(minuteText);
    const std::int32_t second = secondText.isEmpty() ? 0 : LeadingNumber(secondText);
    const bool fieldsOk = IsAcceptableMinute(minute, minuteText) && IsAcceptableSecond(second, secondText);

    if (mode == 0) {
        // A refused text leaves the old time in place in modes 0 and 1; any other mode sets it to
        // zero.
        if (hour < 0 || hour > 23 || !fieldsOk) return -1;
        m_hour = hour, m_minute = minute, m_second = second;
        return 0;
    }
    if (mode == 1) {
        if (hour < 1 || hour > 12 || !fieldsOk) return -1;
        m_minute = minute, m_second = second;
        // 12 is the zero hour of its half: 12 gives 0, or 12 when half is 1, and 7 gives 7 or 19.
        m_hour = (hour == 12 ? 0 : hour) + (half == 1 ? 12 : 0);
        return 0;
    }
    m_hour = m_minute = m_second = 0;
    return -1;
}

// The text is taken by value so that replacing the separators does not reach the caller.
std::int32_t T_OTime::IsValidDuration(QString text, std::int32_t limit) {
    text.replace(u'.', u':');
    text.replace(u',', u':');
    QStringView hourText = text;
    QStringView minuteText;
    const qsizetype colon = text.indexOf(u':');
    if (colon >= 0) {
        hourText = QStringView(text).left(colon);
        minuteText = QStringView(text).mid(colon + 1, 2);
    }
    const std::int32_t hours = LeadingNumber(hourText);
    // Zero hours pass only when the text holds nothing but zeros and blanks; an empty part counts
    // too, so ":30" is valid.
    if (hours == 0 && !OnlyZerosAndBlanks(hourText)) return -1;
    const std::int32_t minutes = LeadingNumber(minuteText);
    if (minutes != 0 && (minutes < 1 || minutes > 59)) return -1;
    if (minutes == 0 && !OnlyZerosAndBlanks(minuteText)) return -1;
    // Only whether limit is zero matters; its size is not used.
    if (limit != 0 && hours > 24) return -1;
    return 0;
}

void T_OTime::Format(QString& out, std::int16_t format) const {
    if (format == 0) {
        out = QString::asprintf("%02d:%02d", m_hour, m_minute);
    } else if (format == 1) {
        // Hour 0 shows as 12 AM, 12 as 12 PM and 13 as 01 PM. Other formats leave out unchanged.
        out = QString::asprintf(m_hour >= 12 ? "%02d:%02dPM" : "%02d:%02dAM", TwelveHourClock(m_hour),
                                m_minute);
    }
}

void T_OTime::FormatWithSeconds(QString& out, std::int16_t format, bool suffix) const {
    if (format == 0) {
        out = QString::asprintf("%02d:%02d:%02d", m_hour, m_minute, m_second);
    } else if (format == 1) {
        out = QString::asprintf("%d:%02d:%02d", TwelveHourClock(m_hour), m_minute, m_second);
        if (suffix) out += m_hour >= 12 ? QStringLiteral("PM") : QStringLiteral("AM");
    }
}

void T_OTime::FormatDuration(QString& out, std::int32_t width, bool dashWhenZero, bool showZero) const {
    // Seconds do not count here, so 30 seconds are treated as zero.
    if (m_hour == 0 && m_minute == 0 && !showZero) {
        out = dashWhenZero ? QStringLiteral("-  ") : QString();
    } else {
        // For a negative duration the hour carries the sign: -5400 seconds are stored as -1 and
        // -30 and appear as "-1:30".
        out = m_nextDay ? QString::asprintf("%2i:%2i", m_hour, m_minute)
                        : QString::asprintf("%i:%2i", m_hour, std::abs(m_minute));
        // %2i pads a single-digit minute with a blank, so "1: 5" becomes "1:05". The position is
        // counted from the end, so this must come before the " *" is added.
        if (out.size() >= 2 && out[out.size() - 2] == u' ') out[out.size() - 2] = u'0';
        if (m_nextDay) out += QStringLiteral(" *");
    }
    // Pads on the left to align a column; a longer text is not cut.
    if (out.size() < width) out = QString(width - out.size(), u' ') + out;
}

}  // namespace zv
