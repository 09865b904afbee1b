#pragma once
#include <QString>
#include <cstdint>

namespace zv {

// A time of day. Picture times are stored as seconds of the day. The next-day flag marks a time that
// lies on the following day; Set clears it.
class T_OTime {
  public:
    T_OTime() = default;

    std::int32_t GetHour() const { return m_hour; }
    std::int32_t GetMinute() const { return m_minute; }
    std::int32_t GetSecond() const { return m_second; }
    bool IsNextDay() const { return m_nextDay != 0; }
    void SetNextDay(bool nextDay) { m_nextDay = nextDay ? 1 : 0; }

    std::int32_t GetSecondsOfDay() const { return m_hour * 3600 + m_minute * 60 + m_second; }
    // Adds a whole day when the next-day flag is set.
    std::int32_t GetMinutesOfDay() const { return m_hour * 60 + m_minute + (m_nextDay ? 1440 : 0); }

    void Set(std::int32_t hour, std::int32_t minute, std::int32_t second);
    // Leaves the next-day flag as it is.
    void SetSecondsOfDay(std::int32_t seconds);
    void SetNow();
    // Reads "h:mm" ("." and "," stand for ":", and are replaced so in text) without any check.
    void SetFromText(QString& text);

    // Mode 0: 24-hour "h:mm" or "h:mm:ss". Mode 1: 12-hour, half 1 = afternoon. Returns 0 when a valid
    // time was stored; -1 leaves the time unchanged, except that other modes zero it.
    std::int32_t Parse(const QString& text, std::int16_t mode, std::int16_t half = 0);
    // Hours and minutes of a duration ("." and "," stand for ":"); with a non-zero limit at most 24 hours.
    static std::int32_t IsValidDuration(QString text, std::int32_t limit = 1);

    // Format 0: "%02d:%02d"; format 1: 12-hour with "AM"/"PM"; other formats leave out unchanged.
    void Format(QString& out, std::int16_t format) const;
    // Format 0: "%02d:%02d:%02d"; format 1: "%d:%02d:%02d" on the 12-hour clock, with "AM"/"PM" when
    // suffix is set; other formats leave out unchanged.
    void FormatWithSeconds(QString& out, std::int16_t format, bool suffix) const;
    // The list form "h:mm", right-aligned to width; a zero time shows as "-  " (dash) or nothing unless
    // showZero; a next-day time is marked " *".
    void FormatDuration(QString& out, std::int32_t width, bool dashWhenZero, bool showZero) const;

    bool operator==(const T_OTime& other) const = default;

  private:
    std::int32_t m_hour = 0;
    std::int32_t m_minute = 0;
    std::int32_t m_second = 0;
    std::uint8_t m_nextDay = 0;
};

}  // namespace zv
