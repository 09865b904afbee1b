/*
 * Builds small picture files with metadata byte by byte. The Camera functions turn a CameraMeta
 * into tag directories, a TiffLayout gathers them, and BuildTiff assigns the offsets and writes
 * the result in the chosen byte order. That result is either a TIFF or DNG file itself or the Exif
 * block of a JPEG, where it is wrapped in a segment next to XMP and IPTC. The functions from U16
 * on are separate: they put together Intel TIFF pieces by hand, without sorting or computing
 * offsets.
 */
#include "MetaFileBuilder.h"

#include <QBuffer>
#include <QColor>
#include <QPainter>
#include <algorithm>

namespace zv::test {

namespace {

// Bytes per value of a TIFF field type; types not listed, such as text (2) and undefined (7),
// count single bytes.
int TypeSize(std::uint16_t type) {
    switch (type) {
        case 3:
        case 8:
            return 2;
        case 4:
        case 9:
            return 4;
        case 5:
        case 10:
        case 12:
            return 8;
        default:
            return 1;
    }
}

// The count in a directory entry is in values, not bytes. A rational takes two numbers, so {1,
// 125} counts as 1; types kept as raw bytes are divided by their size.
std::uint32_t Count(const TiffField& field) {
    switch (field.type) {
        case 3:
        case 4:
        case 8:
        case 9:
            return static_cast<std::uint32_t>(field.numbers.size());
        case 5:
        case 10:
            return static_cast<std::uint32_t>(field.numbers.size() / 2);
        default:
            return static_cast<std::uint32_t>(field.bytes.size()) /
                   static_cast<std::uint32_t>(TypeSize(field.type));
    }
}

std::uint32_t ValueSize(const TiffField& field) {
    return Count(field) * TypeSize(field.type);
}

// Collects the output in one byte order: 0x0102 becomes 02 01 for Intel and 01 02 otherwise.
// PutBytes copies its bytes unchanged in both.
class Writer {
  public:
    explicit Writer(bool intel) : m_intel(intel) {}
    void Put16(std::uint32_t value) { Put(value, 2); }
    void Put32(std::uint32_t value) { Put(value, 4); }
    void PutBytes(const QByteArray& bytes) { m_out += bytes; }
    void PadTo(qsizetype size) {
        while (m_out.size() < size) m_out += '\0';
    }
    qsizetype Size() const { return m_out.size(); }
    QByteArray& Out() { return m_out; }

  private:
    void Put(std::uint32_t value, int size) {
        for (int i = 0; i < size; ++i) {
            const int shift = m_intel ? 8 * i : 8 * (size - 1 - i);
            m_out += static_cast<char>((value >> shift) & 0xFF);
        }
    }
    bool m_intel;
    QByteArray m_out;
};

// Must write exactly ValueSize bytes, since the offsets are computed from that. Negative numbers
// of the signed types come out in two's complement through the cast.
void PutValue(Writer& writer, const TiffField& field) {
    switch (field.type) {
        case 3:
        case 8:
            for (auto v : field.numbers) writer.Put16(static_cast<std::uint32_t>(v));
            break;
        case 4:
        case 9:
        case 5:
        case 10:
            for (auto v : field.numbers) writer.Put32(static_cast<std::uint32_t>(v));
            break;
        default:
            writer.PutBytes(field.bytes);
    }
}

// The space WriteIfd needs: a 2-byte count, 12 bytes per entry, the 4-byte link and the values
// that do not fit in an entry. Two fields, one of them three shorts (6 bytes), take 2 + 24 + 4 + 6
// = 36. Both functions must round the same way, or the directories would overlap.
std::uint32_t BlockSize(const TiffIfd& ifd) {
    std::uint32_t size = 2 + 12 * static_cast<std::uint32_t>(ifd.fields.size()) + 4;
    for (const TiffField& field : ifd.fields) {
        const std::uint32_t value = ValueSize(field);
        if (value > 4) size += (value + 1) & ~1u;
    }
    return size;
}

// Puts the real offset in place of the 0 entered earlier. A tag the directory lacks is passed
// over, so BuildTiff can call this for parts that are absent.
void SetNumber(TiffIfd& ifd, std::uint16_t tag, std::int64_t value) {
    for (TiffField& field : ifd.fields) {
        if (field.tag == tag) field.numbers = {value};
    }
}

// Writes the entries first and the larger values behind them, so the values' positions are worked
// out before they are written. offset counts from the start of the TIFF data; next is the offset
// of the following directory, 0 for none.
void WriteIfd(Writer& writer, const TiffIfd& ifd, std::uint32_t offset, std::uint32_t next) {
    writer.PadTo(offset);
    writer.Put16(static_cast<std::uint32_t>(ifd.fields.size()));
    // The first byte behind the table: a directory at 8 with two fields has its values from 8 + 2
    // + 24 + 4 = 38.
    std::uint32_t data = offset + 2 + 12 * static_cast<std::uint32_t>(ifd.fields.size()) + 4;
    std::vector<std::pair<std::uint32_t, const TiffField*>> outside;
    for (const TiffField& field : ifd.fields) {
        writer.Put16(field.tag);
        writer.Put16(field.type);
        writer.Put32(Count(field));
        const std::uint32_t size = ValueSize(field);
        // Values of up to 4 bytes stand in the entry itself, left-aligned and filled with zeros;
        // larger ones leave only their offset there.
        if (size <= 4) {
            const qsizetype start = writer.Size();
            PutValue(writer, field);
            writer.PadTo(start + 4);
        } else {
            writer.Put32(data);
            outside.emplace_back(data, &field);
            // Values start at even offsets: one of 7 bytes takes up 8, and PadTo fills the gap
            // before the next.
            data += (size + 1) & ~1u;
        }
    }
    writer.Put32(next);
    for (const auto& [at, field] : outside) {
        writer.PadTo(at);
        PutValue(writer, *field);
    }
}

QByteArray EncodeJpeg(const QImage& image, int quality) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "JPG", quality);
    return bytes;
}

}  // namespace

// The closing zero byte belongs to the value and is counted: "ab" has count 3.
TiffIfd& TiffIfd::Ascii(std::uint16_t tag, const QByteArray& text) {
    fields.push_back({tag, 2, {}, text + '\0'});
    return *this;
}
TiffIfd& TiffIfd::Short(std::uint16_t tag, std::vector<std::int64_t> values) {
    fields.push_back({tag, 3, std::move(values), {}});
    return *this;
}
TiffIfd& TiffIfd::Long(std::uint16_t tag, std::vector<std::int64_t> values) {
    fields.push_back({tag, 4, std::move(values), {}});
    return *this;
}
TiffIfd& TiffIfd::Rational(std::uint16_t tag, std::vector<std::int64_t> pairs) {
    fields.push_back({tag, 5, std::move(pairs), {}});
    return *this;
}
TiffIfd& TiffIfd::SRational(std::uint16_t tag, std::vector<std::int64_t> pairs) {
    fields.push_back({tag, 10, std::move(pairs), {}});
    return *this;
}
TiffIfd& TiffIfd::Bytes(std::uint16_t tag, std::uint16_t type, const QByteArray& bytes) {
    fields.push_back({tag, type, {}, bytes});
    return *this;
}

// Works in two passes: all fields are entered and all sizes added up, then the offsets are filled
// in and the bytes written. The layout is copied, so the caller's stays unchanged.
QByteArray BuildTiff(const TiffLayout& layout) {
    TiffIfd ifd0 = layout.ifd0;
    std::optional<TiffIfd> ifd1 = layout.ifd1;
    // Offsets still unknown are entered as 0. They must be there before BlockSize is called, and
    // replacing them later does not change any size.
    if (layout.exif) ifd0.Long(34665, {0});
    if (layout.gps) ifd0.Long(34853, {0});
    if (!layout.strip.isEmpty()) ifd0.Long(273, {0}).Long(279, {layout.strip.size()});
    if (ifd1 && !layout.thumbnail.isEmpty()) ifd1->Long(513, {0}).Long(514, {layout.thumbnail.size()});
    auto sorted = [](TiffIfd& ifd) {
        std::stable_sort(ifd.fields.begin(), ifd.fields.end(),
                         [](const TiffField& a, const TiffField& b) { return a.tag < b.tag; });
    };
    // TIFF wants the entries in ascending tag order; the stable sort keeps equal tags in the order
    // they were added.
    sorted(ifd0);
    std::optional<TiffIfd> exif = layout.exif, gps = layout.gps;
    if (exif) sorted(*exif);
    if (gps) sorted(*gps);
    if (ifd1) sorted(*ifd1);

    // The header takes 8 bytes: byte order mark, 42 and the offset of the first directory. The
    // blocks follow in the order in which they are written below; both orders must agree, because
    // PadTo can only move forward.
    std::uint32_t at = 8;
    const std::uint32_t ifd0At = at;
    at += BlockSize(ifd0);
    const std::uint32_t exifAt = at;
    if (exif) at += BlockSize(*exif);
    const std::uint32_t gpsAt = at;
    if (gps) at += BlockSize(*gps);
    const std::uint32_t ifd1At = at;
    if (ifd1) at += BlockSize(*ifd1);
    const std::uint32_t thumbnailAt = at;
    at += static_cast<std::uint32_t>((layout.thumbnail.size() + 1) & ~1);
    const std::uint32_t stripAt = at;
    SetNumber(ifd0, 34665, exifAt);
    SetNumber(ifd0, 34853, gpsAt);
    SetNumber(ifd0, 273, stripAt);
    if (ifd1) SetNumber(*ifd1, 513, thumbnailAt);

    Writer writer(layout.intel);
    writer.PutBytes(layout.intel ? "II" : "MM");
    writer.Put16(42);
    writer.Put32(ifd0At);
    // Only the thumbnail directory is linked as the next one; Exif and GPS are reached through
    // their tags in the first.
    WriteIfd(writer, ifd0, ifd0At, ifd1 ? ifd1At : 0);
    if (exif) WriteIfd(writer, *exif, exifAt, 0);
    if (gps) WriteIfd(writer, *gps, gpsAt, 0);
    if (ifd1) WriteIfd(writer, *ifd1, ifd1At, 0);
    if (!layout.thumbnail.isEmpty()) {
        writer.PadTo(thumbnailAt);
        writer.PutBytes(layout.thumbnail);
    }
    if (!layout.strip.isEmpty()) {
        writer.PadTo(stripAt);
        writer.PutBytes(layout.strip);
    }
    return writer.Out();
}

TiffIfd CameraIfd0(const CameraMeta& meta) {
    TiffIfd ifd;
    ifd.Ascii(270, meta.description);
    if (!meta.make.isEmpty()) ifd.Ascii(271, meta.make);
    if (!meta.model.isEmpty()) ifd.Ascii(272, meta.model);
    ifd.Short(274, {meta.orientation}).Ascii(306, meta.dateTime).Ascii(33432, meta.copyright);
    return ifd;
}

TiffIfd CameraExifIfd(const CameraMeta& meta) {
    TiffIfd ifd;
    ifd.Rational(33434, meta.exposureTime).Rational(33437, meta.fNumber).Short(34850, {meta.program});
    ifd.Short(34855, {meta.iso}).Bytes(36864, 7, "0230").Ascii(36867, meta.dateTimeOriginal);
    ifd.SRational(37380, meta.bias).Rational(37381, meta.maxAperture).Rational(37386, meta.focalLength);
    ifd.Bytes(37500, 7, meta.makerNote);
    return ifd;
}

TiffIfd CameraGpsIfd(const CameraMeta& meta) {
    TiffIfd ifd;
    // The length is given because the value contains zero bytes, at which a plain C string would
    // end.
    ifd.Bytes(0, 1, QByteArray("\x02\x03\x00\x00", 4)).Ascii(1, meta.latitudeRef).Rational(2, meta.latitude);
    ifd.Ascii(3, meta.longitudeRef).Rational(4, meta.longitude);
    ifd.Bytes(5, 1, QByteArray(1, static_cast<char>(meta.altitudeRef))).Rational(6, meta.altitude);
    ifd.Rational(7, meta.gpsTime).Ascii(29, meta.gpsDate);
    return ifd;
}

namespace {

TiffLayout CameraLayout(const CameraMeta& meta) {
    TiffLayout layout;
    layout.intel = meta.intel;
    layout.ifd0 = CameraIfd0(meta);
    layout.exif = CameraExifIfd(meta);
    if (meta.gps) layout.gps = CameraGpsIfd(meta);
    return layout;
}

}  // namespace

QByteArray BuildExifBlock(const CameraMeta& meta) {
    TiffLayout layout = CameraLayout(meta);
    if (meta.thumbnail) {
        layout.ifd1 = TiffIfd();
        // Compression 6 stands for JPEG; BuildTiff adds the thumbnail's offset and length to this
        // directory.
        layout.ifd1->Short(259, {6});
        layout.thumbnail = EncodeJpeg(TestPixels(32, 24), 80);
    }
    return BuildTiff(layout);
}

// Each dataset is 0x1C, record, dataset number, a 2-byte length with the high byte first, and the
// value: dataset 5 with "abc" gives 1C 02 05 00 03 and the three letters.
QByteArray BuildIim(const std::vector<std::pair<int, QByteArray>>& datasets, bool utf8) {
    QByteArray out;
    auto put = [&out](int record, int dataset, const QByteArray& value) {
        out += '\x1C';
        out += static_cast<char>(record);
        out += static_cast<char>(dataset);
        out += static_cast<char>((value.size() >> 8) & 0xFF);
        out += static_cast<char>(value.size() & 0xFF);
        out += value;
    };
    // The escape sequence in dataset 1:90 declares UTF-8 and stands ahead of the record 2 texts it
    // applies to. Without it the encoding stays undeclared.
    if (utf8) put(1, 90, "\x1B%G");
    put(2, 0, QByteArray("\x00\x04", 2));
    for (const auto& [dataset, value] : datasets) put(2, dataset, value);
    return out;
}

QByteArray BuildPhotoshopIptc(const QByteArray& iim) {
    QByteArray out("Photoshop 3.0\0", 14);
    out += "8BIM";
    // Resource number 0x0404 (IPTC), then an empty name padded to two bytes.
    out += QByteArray("\x04\x04\x00\x00", 4);
    const auto size = static_cast<std::uint32_t>(iim.size());
    for (int shift = 24; shift >= 0; shift -= 8) out += static_cast<char>((size >> shift) & 0xFF);
    out += iim;
    // The padding to an even length is not part of the size written above.
    if (iim.size() % 2) out += '\0';
    return out;
}

QByteArray JpegSegment(std::uint8_t marker, const QByteArray& payload) {
    QByteArray out;
    out += '\xFF';
    out += static_cast<char>(marker);
    // The length counts its own two bytes but not the marker: a payload of 10 bytes gives 12. As
    // it has 16 bits, a payload may have at most 65533.
    const qsizetype length = payload.size() + 2;
    out += static_cast<char>((length >> 8) & 0xFF);
    out += static_cast<char>(length & 0xFF);
    return out + payload;
}

QByteArray InsertSegments(const QByteArray& jpeg, const QByteArray& segments) {
    // Behind the 2-byte start marker, or behind the JFIF segment (0xE0) if there is one, since
    // that has to come first. Its length counts from byte 4: a length of 16 puts the new segments
    // at 20.
    qsizetype at = 2;
    if (jpeg.size() > 5 && static_cast<unsigned char>(jpeg[2]) == 0xFF &&
        static_cast<unsigned char>(jpeg[3]) == 0xE0) {
        at = 4 + ((static_cast<unsigned char>(jpeg[4]) << 8) | static_cast<unsigned char>(jpeg[5]));
    }
    return jpeg.left(at) + segments + jpeg.mid(at);
}

QByteArray JpegWithSegments(const QImage& pixels, const QByteArray& segments) {
    return InsertSegments(EncodeJpeg(pixels, 90), segments);
}

QByteArray CameraSegments(const CameraMeta& meta) {
    const QByteArray xmp = QByteArray("http://ns.adobe.com/xap/1.0/\0", 29) +
                           "<x:xmpmeta xmlns:x='adobe:ns:meta/'><rdf:RDF "
                           "xmlns:rdf='http://www.w3.org/1999/02/22-rdf-syntax-ns#'/></x:xmpmeta>";
    // XMP and Exif both use marker 0xE1, and XMP comes first here, so a reader has to tell them
    // apart by their opening signature.
    QByteArray segments = JpegSegment(0xE1, xmp);
    segments += JpegSegment(0xE1, QByteArray("Exif\0\0", 6) + BuildExifBlock(meta));
    if (!meta.iptc.empty())
        segments += JpegSegment(0xED, BuildPhotoshopIptc(BuildIim(meta.iptc, meta.iptcUtf8)));
    return segments;
}

QByteArray BuildCameraJpeg(const CameraMeta& meta, const QImage& pixels) {
    return JpegWithSegments(pixels, CameraSegments(meta));
}

namespace {

QByteArray RgbStrip(const QImage& pixels) {
    const QImage rgb = pixels.convertToFormat(QImage::Format_RGB888);
    QByteArray strip;
    for (int y = 0; y < rgb.height(); ++y) {
        strip += QByteArray(reinterpret_cast<const char*>(rgb.constScanLine(y)), qsizetype{rgb.width()} * 3);
    }
    return strip;
}

TiffLayout CameraTiffLayout(const CameraMeta& meta, const QImage& pixels) {
    TiffLayout layout = CameraLayout(meta);
    // Describes uncompressed RGB with 8 bits per channel in one strip that holds all rows;
    // BuildTiff adds the strip's offset and length.
    layout.ifd0.Long(256, {pixels.width()}).Long(257, {pixels.height()}).Short(258, {8, 8, 8});
    layout.ifd0.Short(259, {1}).Short(262, {2}).Short(277, {3}).Long(278, {pixels.height()});
    layout.ifd0.Short(284, {1});
    if (!meta.iptc.empty()) {
        QByteArray iim = BuildIim(meta.iptc, meta.iptcUtf8);
        while (iim.size() % 4) iim += '\0';
        // Writers give IPTC-NAA as LONG values: count x 4 bytes.
        TiffField field{33723, 4, {}, {}};
        for (qsizetype i = 0; i < iim.size(); i += 4) {
            const auto* b = reinterpret_cast<const unsigned char*>(iim.constData() + i);
            // The bytes stay in file order whatever the byte order: store them as the order reads them.
            const std::uint32_t value = meta.intel
                                            ? (b[0] | b[1] << 8 | b[2] << 16 | std::uint32_t{b[3]} << 24)
                                            : (std::uint32_t{b[0]} << 24 | b[1] << 16 | b[2] << 8 | b[3]);
            // The bytes 1C 02 00 00 become 0x0000021C for Intel and 0x1C020000 otherwise, and
            // Writer turns either back into the same four bytes.
            field.numbers.push_back(value);
        }
        // Added at the end, out of tag order; BuildTiff sorts it in.
        layout.ifd0.fields.push_back(field);
    }
    layout.strip = RgbStrip(pixels);
    return layout;
}

}  // namespace

QByteArray BuildCameraTiff(const CameraMeta& meta, const QImage& pixels) {
    return BuildTiff(CameraTiffLayout(meta, pixels));
}

QByteArray BuildCameraDng(const CameraMeta& meta, const QImage& pixels) {
    TiffLayout layout = CameraTiffLayout(meta, pixels);
    // The version tag 50706 is what makes a TIFF a DNG; the rest is the same as in
    // BuildCameraTiff.
    layout.ifd0.Bytes(50706, 1, QByteArray("\x01\x04\x00\x00", 4)).Ascii(50708, meta.make + " " + meta.model);
    return BuildTiff(layout);
}

QImage TestPixels(int width, int height) {
    QImage image(width, height, QImage::Format_RGB32);
    QPainter painter(&image);
    // A new QImage has undefined pixels, so the whole area is filled before anything else is
    // drawn.
    painter.fillRect(image.rect(), QColor(30, 90, 160));
    painter.fillRect(QRect(width / 4, height / 4, width / 2, height / 2), QColor(240, 200, 40));
    painter.drawLine(0, 0, width - 1, height - 1);
    return image;
}

// Low byte first, whatever the machine's own order; bits above the lowest 16 are dropped.
QByteArray U16(std::uint32_t v) {
    QByteArray out;
    out += char(v & 0xFF);
    out += char((v >> 8) & 0xFF);
    return out;
}

// The low half goes first as well: 0x00010002 gives 02 00 01 00.
QByteArray U32(std::uint32_t v) {
    return U16(v & 0xFFFF) + U16(v >> 16);
}

// The value field is made exactly 4 bytes, zero-filled or cut, so an entry always has 12. count is
// written as given and not compared with the field, and a larger value needs its offset passed in
// as field.
QByteArray Entry(std::uint16_t tag, std::uint16_t type, std::uint32_t count, const QByteArray& field) {
    return U16(tag) + U16(type) + U32(count) + field.leftJustified(4, '\0', true);
}

// Keeps the entries in the order given and sets their count from the list, so each element must be
// one whole Entry.
QByteArray Ifd(const std::vector<QByteArray>& entries, std::uint32_t next) {
    QByteArray out = U16(static_cast<std::uint32_t>(entries.size()));
    for (const QByteArray& e : entries) out += e;
    return out + U32(next);
}

// The asterisk and the zero byte are the number 42 in Intel order; 8 places the first directory
// right behind this header.
QByteArray IntelTiffHeader() {
    return QByteArray("II*\0", 4) + U32(8);
}

}  // namespace zv::test
