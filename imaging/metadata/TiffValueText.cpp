/*
 * Writes the raw value bytes of a TIFF entry as text. FormatTiffValue sends texts to
 * DecodeMetaText and the GPS time stamp to GpsTimeText; other known types are cut into fixed-size
 * values that NumberText converts one by one. The bytes are still in file order here, so the intel
 * flag must be that of the walk that produced the entry.
 */
#include "TiffValueText.h"

#include "CImgSwap.h"
#include "CTiffWalker.h"
#include "MetaText.h"

#include <QStringList>
#include <cstring>

namespace zv {

namespace {

constexpr qsizetype kMaxValues = 256;

QString GpsTimeText(const QByteArray& value, bool intel) {
    // Three rationals of 8 bytes each, for hours, minutes and seconds.
    if (value.size() < 24) {
        return {};
    }
    QStringList parts;
    for (int i = 0; i < 3; ++i) {
        const std::uint32_t numerator = CImgSwap::Get32(value.constData() + i * 8, intel);
        const std::uint32_t denominator = CImgSwap::Get32(value.constData() + i * 8 + 4, intel);
        if (denominator == 0) {
            return {};  // no time can be made of it: the reader leaves it absent
        }
        // Whole-number division drops the fraction: 3050/100 seconds become 30.
        parts << QString::number(numerator / denominator);
    }
    return parts.join(QStringLiteral(", "));
}

QString NumberText(const char* at, std::uint16_t type, bool intel) {
    switch (type) {
        case 1:
        case 7:
            return QString::number(static_cast<unsigned char>(*at));
        case 6:
            return QString::number(static_cast<signed char>(*at));
        case 3:
            return QString::number(CImgSwap::Get16(at, intel));
        case 8:
            return QString::number(static_cast<std::int16_t>(CImgSwap::Get16(at, intel)));
        case 4:
        case 13:
            return QString::number(CImgSwap::Get32(at, intel));
        case 9:
            return QString::number(static_cast<std::int32_t>(CImgSwap::Get32(at, intel)));
        case 5:
            return QString::number(CImgSwap::Get32(at, intel)) + u'/' +
                   QString::number(CImgSwap::Get32(at + 4, intel));
        case 10:
            return QString::number(static_cast<std::int32_t>(CImgSwap::Get32(at, intel))) + u'/' +
                   QString::number(static_cast<std::int32_t>(CImgSwap::Get32(at + 4, intel)));
        case 11: {
            const std::uint32_t bits = CImgSwap::Get32(at, intel);
            float value = 0;
            std::memcpy(&value, &bits, sizeof value);
            // Nine significant digits are enough to restore a float exactly, as 17 are for a
            // double.
            return QString::number(value, 'g', 9);
        }
        case 12: {
            // The two halves are joined by hand: the low word comes first in Intel order, the high
            // word first otherwise.
            const std::uint64_t bits =
                intel ? (std::uint64_t{CImgSwap::Get32(at + 4, true)} << 32) | CImgSwap::Get32(at, true)
                      : (std::uint64_t{CImgSwap::Get32(at, false)} << 32) | CImgSwap::Get32(at + 4, false);
            double value = 0;
            std::memcpy(&value, &bits, sizeof value);
            return QString::number(value, 'g', 17);
        }
        default:
            return {};
    }
}

}  // namespace

QString FormatTiffValue(const CTiffEntry& entry, bool intel) {
    if (entry.type == 2) {
        return DecodeMetaText(entry.value, false);
    }
    // Tested before the general path, which would write 12/1 30/1 5/1 instead of 12, 30, 5.
    if (entry.ifd == ETiffIfd::Gps && entry.tag == 7 && entry.type == 5) {
        return GpsTimeText(entry.value, intel);
    }
    const int size = TiffTypeSize(entry.type);
    if (size == 0) {
        return {};
    }
    // A value cut at the walker's cap holds fewer numbers than declared: 40000 SHORTs cut to 65536
    // bytes leave 32768, of which 256 are shown.
    const qsizetype present = std::min<qsizetype>(entry.value.size() / size, entry.count);
    const qsizetype shown = std::min(present, kMaxValues);
    QString text;
    for (qsizetype i = 0; i < shown; ++i) {
        if (i > 0) {
            text += u' ';
        }
        text += NumberText(entry.value.constData() + i * size, entry.type, intel);
    }
    return text;
}

}  // namespace zv
