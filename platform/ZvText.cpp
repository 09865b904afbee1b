#include "ZvText.h"

#include <locale.h>
#include <clocale>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>

#include <QFile>
#include <QStringDecoder>

namespace zv {
namespace {

// Code page 1252 differs from Latin-1 only in 0x80-0x9F; undefined positions map to themselves.
constexpr char16_t kCp1252High[32] = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,
};

locale_t CLocale() {
    static const locale_t locale = newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(nullptr));
    return locale;
}

// Switches the calling thread to the C locale for the lifetime of the object.
class CScopedCLocale {
  public:
    CScopedCLocale() : m_previous(uselocale(CLocale())) {}
    ~CScopedCLocale() { uselocale(m_previous); }
    CScopedCLocale(const CScopedCLocale&) = delete;
    CScopedCLocale& operator=(const CScopedCLocale&) = delete;

  private:
    locale_t m_previous;
};

}  // namespace

bool IsValidUtf8(const QByteArray& bytes) {
    QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    const QString text = decoder.decode(bytes);
    return !decoder.hasError();
}

QString DecodeCp1252(const QByteArray& bytes) {
    QString text;
    text.reserve(bytes.size());
    for (const char c : bytes) {
        const auto b = static_cast<unsigned char>(c);
        text += (b >= 0x80 && b <= 0x9F) ? QChar(kCp1252High[b - 0x80]) : QChar(b);
    }
    return text;
}

QByteArray EncodeCp1252(const QString& text, bool* lossless) {
    QByteArray bytes;
    bytes.reserve(text.size());
    bool allMapped = true;
    for (const QChar c : text) {
        const char16_t u = c.unicode();
        if (u < 0x80 || (u >= 0xA0 && u <= 0xFF)) {
            bytes += static_cast<char>(u);
            continue;
        }
        int found = -1;
        for (int i = 0; i < 32; ++i) {
            if (kCp1252High[i] == u) {
                found = i;
                break;
            }
        }
        if (found >= 0) {
            bytes += static_cast<char>(0x80 + found);
        } else {
            bytes += '?';
            allMapped = false;
        }
    }
    if (lossless) *lossless = allMapped;
    return bytes;
}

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
    if (!file.open(QIODevice::ReadOnly)) return false;
    *text = DecodeUtf8OrCp1252(file.readAll());
    return true;
}

QString FormatC(const char* format, ...) {
    CScopedCLocale cLocale;
    va_list args;
    va_start(args, format);
    va_list copy;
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

qint64 AtoI64(const QString& text) {
    const QByteArray bytes = text.toUtf8();
    return std::strtoll(bytes.constData(), nullptr, 10);
}

double AtoF(const QString& text) {
    const QByteArray bytes = text.toUtf8();
    return strtod_l(bytes.constData(), nullptr, CLocale());
}

QString FormatShownFixed(double value, int decimals) {
    return FormatFixed(value, decimals).replace(QLatin1Char('.'), QLatin1Char(','));
}

QString FormatShownCount(qint64 value) {
    const quint64 magnitude = value < 0 ? 0 - static_cast<quint64>(value) : static_cast<quint64>(value);
    QString digits = QString::number(magnitude);
    for (qsizetype at = digits.size() - 3; at > 0; at -= 3) digits.insert(at, QLatin1Char('.'));
    return value < 0 ? QLatin1Char('-') + digits : digits;
}

double AtoFShown(const QString& text) {
    QString point = text;
    return AtoF(point.replace(QLatin1Char(','), QLatin1Char('.')));
}

}  // namespace zv
