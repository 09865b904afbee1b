/*
 * Converts text between QString and several byte encodings, and numbers to and from text without
 * regard to the process locale. Bytes of unknown encoding go through DecodeUtf8OrCp1252, which
 * tests for UTF-8 before it falls back to the code page table. Formatting with decimals ends in
 * FormatC, which puts the calling thread into the C locale while it works; AtoF passes that locale
 * along instead. The functions for shown amounts build on these and swap the decimal separator.
 */
#include "ZvText.h"

#include <locale.h>
#include <clocale>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>

#include <QByteArrayView>
#include <QFile>

namespace zv {
namespace {

// Code page 1252 differs from Latin-1 only in 0x80-0x9F; undefined positions map to themselves.
constexpr char16_t kCp1252High[32] = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,
};

// Code page 850, the OEM page of German DOS and Windows consoles: the upper half.
constexpr char16_t kCp850High[128] = {
    0x00C7, 0x00FC, 0x00E9, 0x00E2, 0x00E4, 0x00E0, 0x00E5, 0x00E7, 0x00EA, 0x00EB, 0x00E8, 0x00EF, 0x00EE,
    0x00EC, 0x00C4, 0x00C5, 0x00C9, 0x00E6, 0x00C6, 0x00F4, 0x00F6, 0x00F2, 0x00FB, 0x00F9, 0x00FF, 0x00D6,
    0x00DC, 0x00F8, 0x00A3, 0x00D8, 0x00D7, 0x0192, 0x00E1, 0x00ED, 0x00F3, 0x00FA, 0x00F1, 0x00D1, 0x00AA,
    0x00BA, 0x00BF, 0x00AE, 0x00AC, 0x00BD, 0x00BC, 0x00A1, 0x00AB, 0x00BB, 0x2591, 0x2592, 0x2593, 0x2502,
    0x2524, 0x00C1, 0x00C2, 0x00C0, 0x00A9, 0x2563, 0x2551, 0x2557, 0x255D, 0x00A2, 0x00A5, 0x2510, 0x2514,
    0x2534, 0x252C, 0x251C, 0x2500, 0x253C, 0x00E3, 0x00C3, 0x255A, 0x2554, 0x2569, 0x2566, 0x2560, 0x2550,
    0x256C, 0x00A4, 0x00F0, 0x00D0, 0x00CA, 0x00CB, 0x00C8, 0x0131, 0x00CD, 0x00CE, 0x00CF, 0x2518, 0x250C,
    0x2588, 0x2584, 0x00A6, 0x00CC, 0x2580, 0x00D3, 0x00DF, 0x00D4, 0x00D2, 0x00F5, 0x00D5, 0x00B5, 0x00FE,
    0x00DE, 0x00DA, 0x00DB, 0x00D9, 0x00FD, 0x00DD, 0x00AF, 0x00B4, 0x00AD, 0x00B1, 0x2017, 0x00BE, 0x00B6,
    0x00A7, 0x00F7, 0x00B8, 0x00B0, 0x00A8, 0x00B7, 0x00B9, 0x00B3, 0x00B2, 0x25A0, 0x00A0,
};

// Created once, on first use, and kept until the process ends, so callers must not free it.
locale_t CLocale() {
    static const locale_t locale = newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(nullptr));
    return locale;
}

// Switches the calling thread to the C locale for the lifetime of the object.
class CScopedCLocale {
  public:
    // uselocale acts on the calling thread alone and returns what was set before, so other threads
    // keep their locale. The object must be destroyed on the thread that made it.
    CScopedCLocale() : m_previous(uselocale(CLocale())) {}
    ~CScopedCLocale() { uselocale(m_previous); }
    // A copy would restore the old locale a second time, perhaps in the middle of another scope.
    CScopedCLocale(const CScopedCLocale&) = delete;
    CScopedCLocale& operator=(const CScopedCLocale&) = delete;

  private:
    locale_t m_previous;
};

}  // namespace

bool IsValidUtf8(const QByteArray& bytes) {
    // A scan without a decoded copy: large text files are checked before they are decoded.
    return QByteArrayView(bytes).isValidUtf8();
}

QString DecodeCp1252(QByteArrayView bytes) {
    // Latin-1 (widened in bulk), then the few characters where code page 1252 differs.
    QString text = QString::fromLatin1(bytes);
    // Latin-1 gives one UTF-16 unit per byte, so characters can be replaced in place: byte 0x80
    // arrives as U+0080 and becomes U+20AC, the euro sign.
    char16_t* out = reinterpret_cast<char16_t*>(text.data());
    const qsizetype size = text.size();
    for (qsizetype i = 0; i < size; ++i) {
        const char16_t c = out[i];
        if (c >= 0x80 && c <= 0x9F) out[i] = kCp1252High[c - 0x80];
    }
    return text;
}

QString DecodeCp850(const QByteArray& bytes) {
    QString text;
    text.reserve(bytes.size());
    for (const char c : bytes) {
        // Plain char may be signed; without the cast, bytes from 0x80 up would be negative and
        // miss the table.
        const auto b = static_cast<unsigned char>(c);
        text += b >= 0x80 ? QChar(kCp850High[b - 0x80]) : QChar(b);
    }
    return text;
}

void AppendCp1252(QByteArray& bytes, const QString& text, bool* lossless) {
    // One byte per UTF-16 unit.
    const qsizetype start = bytes.size();
    // Grown once up front, then written through a pointer; what bytes already held stays in front.
    bytes.resize(start + text.size());
    char* out = bytes.data() + start;
    const QChar* in = text.constData();
    bool allMapped = true;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char16_t u = in[i].unicode();
        // These ranges have the same number in Unicode and in the code page. What remains is
        // searched in the table, where the index gives the byte: U+20AC is at 0, so it becomes
        // 0x80.
        if (u < 0x80 || (u >= 0xA0 && u <= 0xFF)) {
            out[i] = static_cast<char>(u);
            continue;
        }
        int found = -1;
        for (int k = 0; k < 32; ++k) {
            if (kCp1252High[k] == u) {
                found = k;
                break;
            }
        }
        if (found >= 0) {
            out[i] = static_cast<char>(0x80 + found);
        } else {
            out[i] = '?';
            allMapped = false;
        }
    }
    if (lossless) *lossless = allMapped;
}

QByteArray EncodeCp1252(const QString& text, bool* lossless) {
    QByteArray bytes;
    AppendCp1252(bytes, text, lossless);
    return bytes;
}

// The test order matters, as code page 1252 would accept any bytes. "für" stored in that page is
// 66 FC 72; FC cannot occur in UTF-8, so the fallback is taken. Plain ASCII reads the same either
// way.
QString DecodeUtf8OrCp1252(const QByteArray& bytes) {
    if (IsValidUtf8(bytes)) {
        QString text = QString::fromUtf8(bytes);
        if (text.startsWith(QChar(0xFEFF))) text.remove(0, 1);
        return text;
    }
    return DecodeCp1252(bytes);
}

bool ReadTextFile(const QString& path, QString* text) {
    QFile file(path);
    // *text keeps its value when the file does not open.
    if (!file.open(QIODevice::ReadOnly)) return false;
    *text = DecodeUtf8OrCp1252(file.readAll());
    return true;
}

// Formats twice: the first pass only measures, the second writes. For "%d" with 42 the length is
// 2, the buffer 3 bytes with the terminating zero, and the result is cut back to 2. An empty
// result or a formatting error gives an empty string. Text passed for %s must be UTF-8, as the
// result is decoded so.
QString FormatC(const char* format, ...) {
    CScopedCLocale cLocale;
    va_list args;
    va_start(args, format);
    va_list copy;
    // The measuring pass uses up its argument list, so it gets a copy and args stays fresh for the
    // second.
    va_copy(copy, args);
    const int length = std::vsnprintf(nullptr, 0, format, copy);
    va_end(copy);
    QByteArray buffer(length > 0 ? length + 1 : 1, '\0');
    if (length > 0) std::vsnprintf(buffer.data(), buffer.size(), format, args);
    va_end(args);
    buffer.resize(length > 0 ? length : 0);
    return QString::fromUtf8(buffer);
}

QString FormatFixed(double value, int decimals) {
    return FormatC("%0.*f", decimals, value);
}

int AtoI(const QString& text) {
    return static_cast<int>(AtoI64(text));
}

// Conversion stops at the first character that does not fit: "12abc" gives 12. Values beyond the
// 64-bit range end at its limits.
qint64 AtoI64(const QString& text) {
    const QByteArray bytes = text.toUtf8();
    return std::strtoll(bytes.constData(), nullptr, 10);
}

// The locale is passed directly, so the thread's own need not be switched. A comma ends the number
// here: "7,99" gives 7.
double AtoF(const QString& text) {
    const QByteArray bytes = text.toUtf8();
    return strtod_l(bytes.constData(), nullptr, CLocale());
}

// FormatFixed writes no grouping, so the only point there can be is the decimal one.
QString FormatShownFixed(double value, int decimals) {
    return FormatFixed(value, decimals).replace(QLatin1Char('.'), QLatin1Char(','));
}

QString FormatShownCount(qint64 value) {
    // Negated as unsigned, because the smallest qint64 has no positive counterpart in its own
    // type.
    const quint64 magnitude = value < 0 ? 0 - static_cast<quint64>(value) : static_cast<quint64>(value);
    QString digits = QString::number(magnitude);
    // Works from the right, so positions further left stay valid: 1234567 gets points at 4 and
    // then at 1, giving "1.234.567". With three digits at starts at 0, and no leading point is
    // written.
    for (qsizetype at = digits.size() - 3; at > 0; at -= 3) digits.insert(at, QLatin1Char('.'));
    return value < 0 ? QLatin1Char('-') + digits : digits;
}

// The text must not contain grouping points, as a point counts as the decimal separator: "2.000"
// gives 2. It is therefore no inverse of FormatShownCount.
double AtoFShown(const QString& text) {
    QString point = text;
    return AtoF(point.replace(QLatin1Char(','), QLatin1Char('.')));
}

}  // namespace zv
