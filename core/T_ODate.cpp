/*
 * Converts dates between day numbers, typed text and display text. The day arithmetic starts its
 * years on 1 March, so that a leap day is the last day of a year and a plain cycle of 1461 days
 * per four years works; January and February 1900 lie before the first such year and are handled
 * apart. Parse writes into the date while it reads and checks the whole date last, so its exits
 * differ in what they leave behind.
 */
#include "T_ODate.h"

#include <QDate>

#include "LeadingNumber.h"

namespace zv {

namespace {

// Indexed by month 1 to 12; entry 0 only fills the gap. IsValidDayOfMonth allows 29 February
// separately.
constexpr std::int16_t kMonthLength[13] = {0, 31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
// Longer texts and number parts are refused rather than read in part.
constexpr int kMaxTextLength = 39;
constexpr int kMaxNumberDigits = 9;
constexpr int kMaxYearDigits = 4;

std::int32_t MapTwoDigitYear(std::int32_t year) {
    return year < 80 ? 2000 + year : 1900 + year;
}

// The run of digits starting at pos; its length in *length.
std::int32_t DigitRun(const QString& text, int pos, int* length) {
    int end = pos;
    while (end < text.size() && IsAsciiDigit(text[end])) ++end;
    *length = end - pos;
    // At most nine digits are converted, which fit in 32 bits, while *length keeps the full run so
    // that callers can refuse a longer one.
    return LeadingNumber(QStringView(text).mid(pos, std::min(*length, kMaxNumberDigits)));
}

}  // namespace

std::int32_t T_ODate::GetDayNumber() const {
    std::int32_t y = m_year;
    if (y < 100) y += 1900;
    if (y == 1900 && m_month <= 2) return m_month == 1 ? m_day - 1 : m_day + 30;
    const std::int32_t c = m_month <= 2 ? y - 1 : y;
    const std::int32_t k = m_month * 153 - 457 + (m_month <= 2 ? 1836 : 0);
    // k / 5 is the number of days from 1 March to the start of the month: 0 for March, 31 for
    // April, 306 for January. 1 January 1901 has c = 1900, so 1 + 0 + 306 + 58 = 365.
    return m_day + (c - 1900) * 1461 / 4 + k / 5 + 58;
}

void T_ODate::SetDayNumber(std::int32_t n) {
    // Beyond 31 December 9999 the arithmetic below overflows; such numbers are no date.
    if (n < 0 || n > kLastDayNumber) {
        Clear();
        return;
    }
    if (n <= 30) {
        m_year = 1900, m_month = 1, m_day = static_cast<std::int16_t>(n + 1);
        return;
    }
    if (n <= 58) {
        m_year = 1900, m_month = 2, m_day = static_cast<std::int16_t>(n - 30);
        return;
    }
    // This is 4 * (n - 59) + 3, with day 59 being 1 March 1900; the 3 puts the long year last in
    // each cycle. For n = 1519, t = 5843, y = 3, r = 365 and m = 11, which gives 29 February 1904.
    const std::int32_t t = 4 * n - 233;
    const std::int32_t y = t / 1461;
    const std::int32_t r = (t - 1461 * y) / 4;
    const std::int32_t m = (5 * r + 2) / 153;
    m_day = static_cast<std::int16_t>((5 * r + 2 - 153 * m + 5) / 5);
    // m counts months from March = 0, so 10 and 11 are January and February of the next calendar
    // year.
    if (m < 10) {
        m_year = 1900 + y, m_month = static_cast<std::int16_t>(m + 3);
    } else {
        m_year = 1901 + y, m_month = static_cast<std::int16_t>(m - 9);
    }
}

// Needs no offset because day 0, 1 January 1900, was a Monday.
std::int32_t T_ODate::GetWeekday() const {
    return GetDayNumber() % 7;
}

void T_ODate::Set(std::int32_t year, std::int16_t month, std::int16_t day) {
    if (year < 0 || (year >= 100 && year < 1900)) {
        Clear();
        return;
    }
    // Year 0 counts as a two-digit year and becomes 2000; it does not give the empty date.
    m_year = year < 100 ? MapTwoDigitYear(year) : year;
    m_month = month;
    m_day = day;
}

void T_ODate::SetToday() {
    const QDate today = QDate::currentDate();
    Set(today.year() % 100, static_cast<std::int16_t>(today.month()), static_cast<std::int16_t>(today.day()));
}

// Every fourth year except 1900 is a leap year here, which matches the 1461-day cycle of the day
// numbers. Changing one without the other would let a date pass that does not survive the round
// trip.
bool T_ODate::IsValidDayOfMonth() const {
    if (m_month < 1 || m_month > 12 || m_day < 1) return false;
    if (m_day <= kMonthLength[m_month]) return true;
    // 1900 has no 29 February in the day numbering.
    return m_month == 2 && m_day == 29 && m_year % 4 == 0 && m_year != 1900;
}

std::int32_t T_ODate::ParseYearFrom(const QString& text, int start, bool* ok) const {
    int length = 0;
    const std::int32_t year = DigitRun(text, start, &length);
    *ok = length <= kMaxYearDigits && (year < 100 || year >= 1900);
    return year < 100 ? MapTwoDigitYear(year) : year;
}

std::int32_t T_ODate::Parse(const QString& text, std::int16_t format) {
    if (text.size() > kMaxTextLength) return -1;
    // Any other format reads the text as a year alone and joins it to the month and day already
    // stored: "24" turns a stored 29 February into 29 February 2024, while "23" empties it.
    if (format != 0 && format != 1) {
        bool ok = false;
        const std::int32_t year = ParseYearFrom(text, 0, &ok);
        if (ok) m_year = year;
        if (ok && IsValidDayOfMonth()) return 0;
        Clear();
        return -1;
    }
    const QChar separator = format == 1 ? u'/' : u'.';
    // Runs before anything is stored, so a foreign character leaves the old date untouched.
    for (QChar c : text) {
        if (!IsAsciiDigit(c) && c != separator) return -1;
    }
    if (text.isEmpty()) {
        Clear();
        return -1;
    }
    if (!IsAsciiDigit(text[0])) return -1;

    std::int16_t* first = format == 1 ? &m_month : &m_day;
    std::int16_t* second = format == 1 ? &m_day : &m_month;
    int pos = 0;
    int length = 0;
    for (std::int16_t* target : {first, second}) {
        if (pos > 0 && (pos >= text.size() || !IsAsciiDigit(text[pos]))) {
            Clear();
            return -1;
        }
        const std::int32_t value = DigitRun(text, pos, &length);
        if (length > kMaxNumberDigits) {
            Clear();
            return -1;
        }
        *target = static_cast<std::int16_t>(value);
        pos += length;
        // Text that ends after the first or second number fails but keeps what was stored: "12"
        // sets one field, "12.5" both. Text that ends in the separator is cleared instead.
        if (pos >= text.size()) return -1;
        ++pos;  // the separator
    }
    if (pos >= text.size() || !IsAsciiDigit(text[pos])) {
        Clear();
        return -1;
    }
    bool ok = false;
    const std::int32_t year = ParseYearFrom(text, pos, &ok);
    if (!ok) {
        Clear();
        return -1;
    }
    // The year has to be stored before the check, which needs it to decide on 29 February.
    m_year = year;
    if (IsValidDayOfMonth()) return 0;
    Clear();
    return -1;
}

void T_ODate::Format(QString& out, std::int16_t format) const {
    if (m_year == 0) {
        out.clear();
    } else if (format == 1) {
        out = QString::asprintf("%02i/%02i/%i", m_month, m_day, m_year);
    } else {
        out = QString::asprintf("%02i.%02i.%i", m_day, m_month, m_year);
    }
}

void T_ODate::FormatShort(QString& out, std::int16_t format) const {
    if (m_year == 0) {
        out.clear();
    } else if (format == 1) {
        out = QString::asprintf("%i/%i/%i", m_month, m_day, m_year);
    } else {
        out = QString::asprintf("%i.%i.%i", m_day, m_month, m_year);
    }
}

}  // namespace zv
