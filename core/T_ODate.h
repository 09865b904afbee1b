#pragma once
#include <QString>
#include <cstdint>

namespace zv {

// A calendar date that may be empty (year 0). Picture dates are stored as day numbers counted from
// 1 January 1900 = 0; the calendar has no 29 February 1900 and is exact up to 28 February 2100.
//
// Two-digit years follow one rule everywhere (Set, SetToday, Parse): 0..79 are 2000..2079, 80..99 are
// 1980..1999. Years 100..1899 are refused: Set gives the empty date, Parse reports an invalid date.
class T_ODate {
  public:
    T_ODate() = default;
    virtual ~T_ODate() = default;
    T_ODate(const T_ODate&) = default;
    T_ODate& operator=(const T_ODate&) = default;

    std::int32_t GetYear() const { return m_year; }
    std::int16_t GetMonth() const { return m_month; }
    std::int16_t GetDay() const { return m_day; }
    bool IsEmpty() const { return m_year == 0; }

    // Day number of 31 December 9999 (in this calendar), the last date with a four-digit year.
    static constexpr std::int32_t kLastDayNumber = 2958523;

    std::int32_t GetDayNumber() const;
    // A negative number or one above kLastDayNumber gives the empty date.
    void SetDayNumber(std::int32_t dayNumber);
    // 0 = Monday ... 6 = Sunday.
    std::int32_t GetWeekday() const;

    // Month and day are stored unchecked; a negative year gives the empty date.
    void Set(std::int32_t year, std::int16_t month, std::int16_t day);
    void SetToday();
    void Clear() { m_year = 0, m_month = 0, m_day = 0; }

    // Format 1 reads month/day/year, every other value day.month.year. Returns 0 when a valid date was
    // stored, -1 otherwise. On -1 the date is emptied, left as it was, or keeps the numbers read so far
    // ("12.5" stores day and month), as the callers of the input forms expect.
    std::int32_t Parse(const QString& text, std::int16_t format);

    // "%02i.%02i.%i" (format 1: "%02i/%02i/%i"); the empty text for the empty date.
    void Format(QString& out, std::int16_t format) const;
    // "%i.%i.%i" (format 1: "%i/%i/%i"); the empty text for the empty date.
    void FormatShort(QString& out, std::int16_t format) const;

    bool operator==(const T_ODate& other) const {
        return m_year == other.m_year && m_month == other.m_month && m_day == other.m_day;
    }

  private:
    std::int32_t ParseYearFrom(const QString& text, int start, bool* ok) const;
    bool IsValidDayOfMonth() const;

    std::int32_t m_year = 0;
    std::int16_t m_month = 0;
    std::int16_t m_day = 0;
};

}  // namespace zv
