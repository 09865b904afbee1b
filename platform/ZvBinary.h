#pragma once
#include <QByteArray>
#include <QString>
#include <cstdint>

namespace zv {

// The 60-byte Windows LOGFONT in which fonts are stored in the settings (little-endian, face name in
// code page 1252, 32 bytes with terminating zero).
struct LogFontData {
    static constexpr int kSize = 60;

    std::int32_t height = 0;
    std::int32_t width = 0;
    std::int32_t escapement = 0;
    std::int32_t orientation = 0;
    std::int32_t weight = 400;
    std::uint8_t italic = 0;
    std::uint8_t underline = 0;
    std::uint8_t strikeOut = 0;
    std::uint8_t charSet = 0;
    std::uint8_t outPrecision = 0;
    std::uint8_t clipPrecision = 0;
    std::uint8_t quality = 0;
    std::uint8_t pitchAndFamily = 0;
    QString faceName;

    QByteArray ToBytes() const;
    // Takes the first 60 bytes; false (and *out unchanged) when fewer are given.
    static bool FromBytes(const QByteArray& bytes, LogFontData* out);

    bool operator==(const LogFontData& other) const = default;
};

// COLORREF: 0x00BBGGRR, stored as 4 little-endian bytes.
using ColorRef = std::uint32_t;

QByteArray ColorRefToBytes(ColorRef color);
// Takes the first 4 bytes; false (and *out unchanged) when fewer are given.
bool ColorRefFromBytes(const QByteArray& bytes, ColorRef* out);
constexpr ColorRef MakeColorRef(int r, int g, int b) {
    return static_cast<ColorRef>((r & 0xFF) | ((g & 0xFF) << 8) | ((b & 0xFF) << 16));
}

}  // namespace zv
