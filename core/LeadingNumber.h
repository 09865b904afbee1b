#pragma once
#include <QStringView>
#include <cstdint>

namespace zv {

// The C library's atoi on a text: leading blanks, an optional sign, then the run of digits; 0 when there
// are none. Values beyond the 32-bit range are held at its ends instead of overflowing.
inline std::int32_t LeadingNumber(QStringView text) {
    qsizetype i = 0;
    while (i < text.size() && (text[i] == u' ' || text[i] == u'\t')) ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == u'-' || text[i] == u'+')) negative = text[i++] == u'-';
    std::int64_t value = 0;
    for (; i < text.size() && text[i].isDigit() && text[i].unicode() < 128; ++i) {
        value = value * 10 + (text[i].unicode() - u'0');
        if (value > INT32_MAX) value = std::int64_t(INT32_MAX) + 1;
    }
    if (negative) value = -value;
    if (value > INT32_MAX) return INT32_MAX;
    return static_cast<std::int32_t>(value < INT32_MIN ? INT32_MIN : value);
}

inline bool IsAsciiDigit(QChar c) {
    return c >= u'0' && c <= u'9';
}

}  // namespace zv
