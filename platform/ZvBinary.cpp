/*
 * Converts fonts and colours to fixed little-endian byte layouts and back. ToBytes and FromBytes
 * mirror each other, so an offset or flag order changed in one must change in the other. The
 * readers check the length before they write to the caller's object.
 */
#include "ZvBinary.h"

#include <algorithm>
#include <cstdint>

#include <QtEndian>

#include "ZvText.h"

namespace zv {
namespace {

void PutInt32(QByteArray& bytes, int offset, std::int32_t value) {
    qToLittleEndian<std::int32_t>(value, bytes.data() + offset);
}

std::int32_t GetInt32(const QByteArray& bytes, int offset) {
    return qFromLittleEndian<std::int32_t>(bytes.constData() + offset);
}

// Five 4-byte numbers and eight flag bytes come first: 5 * 4 + 8 = 28. The 32 bytes of the name
// then end at kSize, 28 + 32 = 60.
constexpr int kFaceOffset = 28;
constexpr int kFaceSize = 32;

}  // namespace

QByteArray LogFontData::ToBytes() const {
    QByteArray bytes(kSize, '\0');
    PutInt32(bytes, 0, height);
    PutInt32(bytes, 4, width);
    PutInt32(bytes, 8, escapement);
    PutInt32(bytes, 12, orientation);
    PutInt32(bytes, 16, weight);
    const std::uint8_t flags[8] = {italic,       underline,     strikeOut, charSet,
                                   outPrecision, clipPrecision, quality,   pitchAndFamily};
    for (int i = 0; i < 8; ++i) bytes[20 + i] = static_cast<char>(flags[i]);
    // At most 31 bytes are copied, so the field's last byte stays zero from the fill above and
    // ends the name.
    const QByteArray face = EncodeCp1252(faceName).left(kFaceSize - 1);
    for (int i = 0; i < face.size(); ++i) bytes[kFaceOffset + i] = face[i];
    return bytes;
}

bool LogFontData::FromBytes(const QByteArray& bytes, LogFontData* out) {
    if (bytes.size() < kSize) return false;
    LogFontData font;
    font.height = GetInt32(bytes, 0);
    font.width = GetInt32(bytes, 4);
    font.escapement = GetInt32(bytes, 8);
    font.orientation = GetInt32(bytes, 12);
    font.weight = GetInt32(bytes, 16);
    std::uint8_t* flags[8] = {&font.italic,       &font.underline,     &font.strikeOut, &font.charSet,
                              &font.outPrecision, &font.clipPrecision, &font.quality,   &font.pitchAndFamily};
    for (int i = 0; i < 8; ++i) *flags[i] = static_cast<std::uint8_t>(bytes[20 + i]);
    QByteArray face = bytes.mid(kFaceOffset, kFaceSize);
    // Bytes after the first zero do not belong to the name; a field without a zero is taken whole.
    const qsizetype end = face.indexOf('\0');
    if (end >= 0) face.truncate(end);
    font.faceName = DecodeCp1252(face);
    *out = font;
    return true;
}

// MakeColorRef(255, 128, 0) is 0x000080FF and is stored as FF 80 00 00, red first.
QByteArray ColorRefToBytes(ColorRef color) {
    QByteArray bytes(4, '\0');
    qToLittleEndian<std::uint32_t>(color, bytes.data());
    return bytes;
}

bool ColorRefFromBytes(const QByteArray& bytes, ColorRef* out) {
    if (bytes.size() < 4) return false;
    *out = qFromLittleEndian<std::uint32_t>(bytes.constData());
    return true;
}

}  // namespace zv
