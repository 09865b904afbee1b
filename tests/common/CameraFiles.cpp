/*
 * Builds camera-like image files byte by byte: Exif blocks, JPEGs carrying such a block, and DNGs.
 * The entry makers turn values into bytes in file order, and AppendIfd writes a directory of
 * entries at the end of a buffer with the longer values behind it. An offset that is not known yet
 * is written as 0 and patched once its target has been placed. Offsets count from the start of the
 * TIFF structure, so that is built in a buffer of its own and anything in front of it is added
 * afterwards.
 */
#include "CameraFiles.h"

#include <QBuffer>
#include <QImageWriter>
#include <QtEndian>
#include <algorithm>
#include <map>

namespace zv::test {
namespace {

constexpr quint16 kTagExifPointer = 34665;
constexpr quint16 kTagGpsPointer = 34853;

void Append16(QByteArray& out, quint16 value) {
    char bytes[2];
    qToLittleEndian(value, bytes);
    out.append(bytes, 2);
}

void Append32(QByteArray& out, quint32 value) {
    char bytes[4];
    qToLittleEndian(value, bytes);
    out.append(bytes, 4);
}

// Overwrites four bytes that must already be in the buffer; it does not extend it.
void Patch32(QByteArray& out, qsizetype at, quint32 value) {
    qToLittleEndian(value, out.data() + at);
}

// Appends a directory (word-aligned) with its out-of-line values after it. Returns the directory's
// offset and fills valueFields with the offset of each entry's 4-byte value field, by tag.
quint32 AppendIfd(QByteArray& out, std::vector<TiffEntry> entries,
                  std::map<quint16, qsizetype>* valueFields) {
    // TIFF requires ascending tags. The vector is a copy, so the caller's order stays as it was.
    std::sort(entries.begin(), entries.end(),
              [](const TiffEntry& a, const TiffEntry& b) { return a.tag < b.tag; });
    // TIFF wants directories and values at even offsets. The padding comes before start is taken,
    // so the returned offset is the real one.
    if (out.size() % 2 != 0) out.append('\0');
    const quint32 start = quint32(out.size());
    Append16(out, quint16(entries.size()));
    std::vector<std::pair<qsizetype, QByteArray>> outOfLine;
    for (const TiffEntry& entry : entries) {
        Append16(out, entry.tag);
        Append16(out, entry.type);
        Append32(out, entry.count);
        // The value field lies 8 bytes into the entry. For the first entry of a directory at
        // offset 8 that is 8 + 2 for the entry count + 8 = 18.
        if (valueFields) (*valueFields)[entry.tag] = out.size();
        // Up to four bytes are stored in the field itself, from the left and filled with zeros:
        // the SHORT 6 becomes 06 00 00 00. Anything longer goes behind the directory, and the
        // field holds its offset.
        if (entry.value.size() <= 4) {
            out.append(entry.value.leftJustified(4, '\0'));
        } else {
            outOfLine.emplace_back(out.size(), entry.value);
            Append32(out, 0);
        }
    }
    Append32(out, 0);  // no next directory
    // Only now is the directory complete and the place of its values known. With one entry at
    // offset 8 it takes 2 + 12 + 4 = 18 bytes, so the first long value starts at 26.
    for (const auto& [field, value] : outOfLine) {
        if (out.size() % 2 != 0) out.append('\0');
        Patch32(out, field, quint32(out.size()));
        out.append(value);
    }
    return start;
}

QByteArray Header(quint32 firstIfd) {
    QByteArray out("II");
    Append16(out, 42);
    Append32(out, firstIfd);
    return out;
}

}  // namespace

TiffEntry TiffEntry::Short(quint16 tag, std::vector<quint16> values) {
    TiffEntry entry{tag, 3, quint32(values.size()), {}};
    for (quint16 v : values) Append16(entry.value, v);
    return entry;
}

TiffEntry TiffEntry::Long(quint16 tag, std::vector<quint32> values) {
    TiffEntry entry{tag, 4, quint32(values.size()), {}};
    for (quint32 v : values) Append32(entry.value, v);
    return entry;
}

// The count includes the terminating zero: "abc" has count 4 and still fits into the value field.
TiffEntry TiffEntry::Ascii(quint16 tag, const QByteArray& text) {
    QByteArray value = text;
    value.append('\0');
    return TiffEntry{tag, 2, quint32(value.size()), value};
}

// The count is the number of fractions, not of integers. Each takes 8 bytes, so even a single one
// is stored behind the directory.
TiffEntry TiffEntry::Rational(quint16 tag, std::vector<std::pair<quint32, quint32>> values) {
    TiffEntry entry{tag, 5, quint32(values.size()), {}};
    for (const auto& [n, d] : values) {
        Append32(entry.value, n);
        Append32(entry.value, d);
    }
    return entry;
}

TiffEntry TiffEntry::SRational(quint16 tag, std::vector<std::pair<qint32, qint32>> values) {
    TiffEntry entry{tag, 10, quint32(values.size()), {}};
    for (const auto& [n, d] : values) {
        // The cast keeps the bit pattern, so negative numbers come out in two's complement.
        Append32(entry.value, quint32(n));
        Append32(entry.value, quint32(d));
    }
    return entry;
}

// The count is the number of bytes, which suits types with one byte per value, such as 1 and 7.
TiffEntry TiffEntry::Bytes(quint16 tag, quint16 type, const QByteArray& bytes) {
    return TiffEntry{tag, type, quint32(bytes.size()), bytes};
}

QByteArray TiffStructure(const ExifContent& content) {
    QByteArray out = Header(8);
    std::vector<TiffEntry> ifd0 = content.ifd0;
    // The pointer entries go in with a 0 before the directory is written, since an entry cannot be
    // added to it later.
    if (!content.exif.empty()) ifd0.push_back(TiffEntry::Long(kTagExifPointer, {0}));
    if (!content.gps.empty()) ifd0.push_back(TiffEntry::Long(kTagGpsPointer, {0}));
    std::map<quint16, qsizetype> fields;
    AppendIfd(out, ifd0, &fields);
    // AppendIfd runs as an argument, so the sub-directory is already in the buffer when Patch32
    // writes its offset into IFD0.
    if (!content.exif.empty()) Patch32(out, fields[kTagExifPointer], AppendIfd(out, content.exif, nullptr));
    if (!content.gps.empty()) Patch32(out, fields[kTagGpsPointer], AppendIfd(out, content.gps, nullptr));
    return out;
}

QByteArray ExifBlock(const ExifContent& content) {
    // The length is given because the text would otherwise end at its first zero byte.
    return QByteArray("Exif\0\0", 6) + TiffStructure(content);
}

QByteArray CameraJpeg(const QImage& image, const ExifContent& content, int quality) {
    QByteArray jpeg;
    QBuffer buffer(&jpeg);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, "jpeg");
    writer.setQuality(quality);
    // An image that cannot be written gives an empty result.
    if (!writer.write(image)) return {};
    const QByteArray payload = ExifBlock(content);
    QByteArray app1("\xFF\xE1", 2);
    // Two bytes are reserved and then filled in big-endian, the order of JPEG segment lengths,
    // unlike the TIFF data inside. The length counts itself: a block with only an orientation has
    // 6 + 26 = 32 bytes and gives 34. The field has 16 bits, so the payload may have at most 65533
    // bytes.
    Append16(app1, 0);
    qToBigEndian(quint16(payload.size() + 2), app1.data() + 2);
    return jpeg.left(2) + app1 + payload + jpeg.mid(2);
}

QByteArray CameraJpeg(const QImage& image, int orientation, int quality) {
    ExifContent content;
    content.ifd0.push_back(TiffEntry::Short(kTagOrientation, {quint16(orientation)}));
    return CameraJpeg(image, content, quality);
}

QByteArray CameraDng(const QImage& image, int orientation) {
    const QImage rgb = image.convertToFormat(QImage::Format_RGB888);
    QByteArray pixels;
    for (int y = 0; y < rgb.height(); ++y) {
        const uchar* line = rgb.constScanLine(y);
        // Multiplying by 257 spreads 8 bits over the full 16: 0 stays 0 and 255 becomes 65535. The
        // loop stops at width * 3 because a scan line may have padding behind its pixels.
        for (int i = 0; i < rgb.width() * 3; ++i) Append16(pixels, quint16(line[i] * 257));
    }
    const quint32 width = quint32(rgb.width());
    const quint32 height = quint32(rgb.height());
    // Pixels right after the header, the directory behind them.
    QByteArray out = Header(quint32(8 + pixels.size()));
    out.append(pixels);
    std::vector<std::pair<qint32, qint32>> identity;
    // Entries 0, 4 and 8 are the diagonal of a 3x3 matrix and become 1/1, the others 0/1.
    for (int i = 0; i < 9; ++i) identity.emplace_back(i % 4 == 0 ? 1 : 0, 1);
    // The image is one strip: it starts at offset 8, right after the header, holds all rows and is
    // as long as the pixel data.
    AppendIfd(out,
              {
                  TiffEntry::Long(254, {0}),
                  TiffEntry::Long(256, {width}),
                  TiffEntry::Long(257, {height}),
                  TiffEntry::Short(258, {16, 16, 16}),
                  TiffEntry::Short(259, {1}),
                  TiffEntry::Short(262, {34892}),  // linear raw
                  TiffEntry::Ascii(271, "Zelvoria"),
                  TiffEntry::Ascii(272, "Testkamera"),
                  TiffEntry::Long(273, {8}),
                  TiffEntry::Short(kTagOrientation, {quint16(orientation)}),
                  TiffEntry::Short(277, {3}),
                  TiffEntry::Long(278, {height}),
                  TiffEntry::Long(279, {quint32(pixels.size())}),
                  TiffEntry::Short(284, {1}),
                  TiffEntry::Bytes(50706, 1, QByteArray("\x01\x04\x00\x00", 4)),
                  TiffEntry::Bytes(50707, 1, QByteArray("\x01\x01\x00\x00", 4)),
                  TiffEntry::Ascii(50708, "Zelvoria Testkamera"),
                  TiffEntry::Long(50717, {65535, 65535, 65535}),
                  TiffEntry::SRational(50721, identity),
                  TiffEntry::Rational(50728, {{1, 1}, {1, 1}, {1, 1}}),
                  TiffEntry::Short(50778, {21}),
              },
              nullptr);
    return out;
}

QImage QuarterPicture(int width, int height) {
    QImage image(width, height, QImage::Format_RGB32);
    const QRgb colours[4] = {qRgb(255, 255, 255), qRgb(255, 0, 0), qRgb(0, 255, 0), qRgb(0, 0, 255)};
    // The lower half adds 2 to the colour index and the right half adds 1, so the bottom right is
    // 3, blue. With an odd size the middle row or column belongs to the lower or right half.
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            image.setPixel(x, y, colours[(y < height / 2 ? 0 : 2) + (x < width / 2 ? 0 : 1)]);
    return image;
}

}  // namespace zv::test
