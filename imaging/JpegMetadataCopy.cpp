/*
 * Carries Exif and Photoshop segments from a source JPEG into a newly written one.
 * KeptMetadataSegments collects them and has AdjustExifTiff patch the Exif numbers in place;
 * PutMetadataSegments later reads the written file, lets WithMetadataSegments splice the bytes in
 * and writes the result back. When source and copy share a path, the collecting has to come before
 * the save. An empty byte array means failure or nothing to carry.
 */
#include "JpegMetadataCopy.h"

#include <QFile>
#include <optional>

#include "CImgSwap.h"
#include "CJpegSegments.h"
#include "CMetaByteSource.h"
#include "CWholeFile.h"

namespace zv {

namespace {

constexpr std::uint8_t kApp0 = 0xE0;
constexpr std::uint8_t kApp1 = 0xE1;
constexpr std::uint8_t kApp13 = 0xED;
constexpr std::uint8_t kStartOfScan = 0xDA;
constexpr std::uint16_t kOrientationTag = 0x0112;
constexpr std::uint16_t kExifIfdTag = 0x8769;
constexpr std::uint16_t kPixelXTag = 0xA002;
constexpr std::uint16_t kPixelYTag = 0xA003;
constexpr std::uint16_t kTypeShort = 3;
constexpr std::uint16_t kTypeLong = 4;
constexpr std::uint16_t kTypeIfd = 13;
constexpr qsizetype kEntrySize = 12;
// The copy is our own encoder's output; a file beyond this is not one.
constexpr qint64 kMaxWrittenBytes = qint64{1} << 31;

// The explicit lengths keep the zero bytes, at which a plain C string would end.
const QByteArray kExifId("Exif\0\0", 6);
const QByteArray kPhotoshopId("Photoshop 3.0\0", 14);

bool IsExifSegment(std::uint8_t marker, const QByteArray& data) {
    return marker == kApp1 && data.startsWith(kExifId);
}

bool IsPhotoshopSegment(std::uint8_t marker, const QByteArray& data) {
    return marker == kApp13 && data.startsWith(kPhotoshopId);
}

// The length field is big-endian and counts its own two bytes but not the marker: 1000 bytes of
// data are announced as 1002, written 0x03 0xEA.
QByteArray Segment(std::uint8_t marker, const QByteArray& data) {
    QByteArray segment;
    const auto length = static_cast<std::uint16_t>(data.size() + 2);
    segment.append(char(0xFF)).append(char(marker));
    segment.append(char(length >> 8)).append(char(length & 0xFF));
    return segment + data;
}

// Reads and writes the numbers of a TIFF structure in its byte order; every access is checked.
class CTiffPatch {
  public:
    explicit CTiffPatch(QByteArray& tiff) : m_tiff(tiff) {}

    // Has to succeed before the other methods are used, since it sets the byte order they read and
    // write with. 42 is TIFF's fixed check number.
    bool ReadHeader(std::uint32_t* ifd0) {
        if (m_tiff.size() < 8) return false;
        if (m_tiff.startsWith("II"))
            m_intel = true;
        else if (m_tiff.startsWith("MM"))
            m_intel = false;
        else
            return false;
        return Get16(2) == 42 && Get32(4, ifd0);
    }

    // The offset of the entry of tag in the IFD at offset, or -1.
    qsizetype FindEntry(std::uint32_t ifd, std::uint16_t tag) const {
        const std::optional<std::uint16_t> count = Get16(ifd);
        if (!count) return -1;
        for (qsizetype i = 0; i < *count; ++i) {
            // Entries follow the two bytes of the count: in an IFD at 8, the entry with index 2
            // starts at 8 + 2 + 24 = 34.
            const qsizetype entry = qsizetype{ifd} + 2 + i * kEntrySize;
            // A count that promises more entries than the data holds ends the search here.
            if (!Has(entry, kEntrySize)) return -1;
            if (Get16(entry) == tag) return entry;
        }
        return -1;
    }

    // A single SHORT or LONG value of the entry set to value when its type can hold it.
    void SetNumber(qsizetype entry, std::uint32_t value) {
        // Accepts the -1 of FindEntry, so callers can pass its result on untested.
        if (entry < 0 || Get32Value(entry + 4) != 1) return;
        const std::optional<std::uint16_t> type = Get16(entry + 2);
        // A SHORT fills the first two of the four value bytes in either byte order, so both types
        // are written at offset 8. A value above 65535 leaves a SHORT entry as it was.
        if (type == kTypeShort && value <= 0xFFFF) Put(entry + 8, value, 2);
        if (type == kTypeLong) Put(entry + 8, value, 4);
    }

    // The offset an IFD pointer entry holds.
    bool PointerOf(qsizetype entry, std::uint32_t* offset) const {
        if (entry < 0 || Get32Value(entry + 4) != 1) return false;
        const std::optional<std::uint16_t> type = Get16(entry + 2);
        return (type == kTypeLong || type == kTypeIfd) && Get32(entry + 8, offset);
    }

    // Ends the chain of IFDs behind the IFD at offset.
    void Unlink(std::uint32_t ifd) {
        const std::optional<std::uint16_t> count = Get16(ifd);
        if (!count) return;
        // The offset of the next IFD lies right behind the last entry, and 0 ends the chain. The
        // bytes of the IFD cut off stay where they are, so the length of the data does not change.
        const qsizetype next = qsizetype{ifd} + 2 + qsizetype{*count} * kEntrySize;
        if (Has(next, 4)) Put(next, 0, 4);
    }

  private:
    // Compares with the bytes that remain instead of adding at and length, which could overflow;
    // an offset past the end leaves a negative rest and fails.
    bool Has(qsizetype at, qsizetype length) const { return at >= 0 && length <= m_tiff.size() - at; }
    std::optional<std::uint16_t> Get16(qsizetype at) const {
        if (!Has(at, 2)) return std::nullopt;
        return CImgSwap::Get16(m_tiff.constData() + at, m_intel);
    }
    bool Get32(qsizetype at, std::uint32_t* value) const {
        if (!Has(at, 4)) return false;
        *value = CImgSwap::Get32(m_tiff.constData() + at, m_intel);
        return true;
    }
    // Gives 0 when the bytes cannot be read, which the callers' test for a count of 1 then
    // rejects.
    std::uint32_t Get32Value(qsizetype at) const {
        std::uint32_t value = 0;
        return Get32(at, &value) ? value : 0;
    }
    void Put(qsizetype at, std::uint32_t value, int bytes) {
        if (!Has(at, bytes)) return;
        for (int i = 0; i < bytes; ++i) {
            // For two bytes, 0x0112 is stored as 12 01 in Intel order and as 01 12 otherwise.
            const int shift = m_intel ? 8 * i : 8 * (bytes - 1 - i);
            m_tiff[at + i] = static_cast<char>((value >> shift) & 0xFF);
        }
    }

    // The caller's array, patched in place; it has to outlive this object.
    QByteArray& m_tiff;
    bool m_intel = true;
};

}  // namespace

// Only overwrites numbers that exist: missing tags are not added, and data without a valid header
// stays as it is.
void AdjustExifTiff(QByteArray& tiff, const JpegMetadataChanges& changes) {
    CTiffPatch patch(tiff);
    std::uint32_t ifd0 = 0;
    if (!patch.ReadHeader(&ifd0)) return;
    // Orientation 1 means upright; with the old value a viewer would turn the picture a second
    // time.
    if (changes.orientationApplied) patch.SetNumber(patch.FindEntry(ifd0, kOrientationTag), 1);
    // IFD1 holds the embedded thumbnail, made from the pixels as they were.
    if (changes.pixelsTurned) patch.Unlink(ifd0);
    std::uint32_t exif = 0;
    if (!changes.size.isEmpty() && patch.PointerOf(patch.FindEntry(ifd0, kExifIfdTag), &exif)) {
        patch.SetNumber(patch.FindEntry(exif, kPixelXTag), static_cast<std::uint32_t>(changes.size.width()));
        patch.SetNumber(patch.FindEntry(exif, kPixelYTag), static_cast<std::uint32_t>(changes.size.height()));
    }
}

// Keeps the order of the source. The first complete Exif segment and each complete Photoshop
// segment are taken; other APP1 data, such as XMP, matches neither test and is dropped.
QByteArray KeptMetadataSegments(const CMetaByteSource& source, const JpegMetadataChanges& changes) {
    CJpegSegments segments;
    if (!segments.Walk(source)) return {};
    QByteArray kept;
    bool exifTaken = false;
    for (const CJpegMarker& marker : segments.Markers()) {
        if (marker.marker != kApp1 && marker.marker != kApp13) continue;
        QByteArray data = source.ReadUpTo(marker.dataPosition, marker.dataLength);
        // A segment cut short by the end of the file is left behind.
        if (data.size() != qsizetype{marker.dataLength}) continue;
        if (IsExifSegment(marker.marker, data) && !exifTaken) {
            exifTaken = true;
            QByteArray tiff = data.mid(kExifId.size());
            AdjustExifTiff(tiff, changes);
            kept += Segment(marker.marker, kExifId + tiff);
        } else if (IsPhotoshopSegment(marker.marker, data)) {
            kept += Segment(marker.marker, data);
        }
    }
    return kept;
}

// Rebuilds the file marker by marker: leading APP0, the new segments, then the remaining ones.
// From the first start of scan on, the rest is copied in one piece. A file that has no scan, or a
// segment that runs past the end, gives an empty result.
QByteArray WithMetadataSegments(const QByteArray& jpeg, const QByteArray& segments) {
    const CMemorySource source(jpeg);
    CJpegSegments walk;
    if (!walk.Walk(source)) return {};
    QByteArray out("\xFF\xD8", 2);
    bool placed = false;
    // Inserts the segments once, however often it is called; the scan calls it too, in case
    // nothing but APP0 came before.
    const auto place = [&] {
        if (!placed) out += segments;
        placed = true;
    };
    for (const CJpegMarker& marker : walk.Markers()) {
        // The position is that of the marker code, so its 0xFF byte lies one before it.
        const auto start = static_cast<qsizetype>(marker.position) - 1;
        if (marker.marker == kStartOfScan) {
            place();
            return out + jpeg.mid(start);
        }
        if (marker.dataPosition == 0) {
            // A marker without a segment (restart, TEM) or the end of the image before any scan.
            if (marker.marker == 0xD9) return {};
            out += jpeg.mid(start, 2);
            continue;
        }
        const qsizetype end = static_cast<qsizetype>(marker.dataPosition) + qsizetype{marker.dataLength};
        if (end > jpeg.size()) return {};
        const QByteArray data = jpeg.mid(static_cast<qsizetype>(marker.dataPosition), marker.dataLength);
        // JFIF's APP0 stays first.
        if (marker.marker == kApp0 && !placed) {
            out += jpeg.mid(start, end - start);
            continue;
        }
        place();
        // The new segments take the place of these; copying them as well would leave two sets of
        // metadata.
        if (IsExifSegment(marker.marker, data) || marker.marker == kApp13) continue;
        out += jpeg.mid(start, end - start);
    }
    return {};
}

QByteArray KeptMetadataSegments(const QString& path, const JpegMetadataChanges& changes) {
    const CFileSource file(path);
    return file.IsOpen() ? KeptMetadataSegments(file, changes) : QByteArray();
}

bool PutMetadataSegments(const QString& path, const QByteArray& segments) {
    // Nothing to insert counts as success, and the file is not touched.
    if (segments.isEmpty()) return true;
    QFile written(path);
    if (!written.open(QIODevice::ReadOnly) || written.size() > kMaxWrittenBytes) return false;
    const QByteArray jpeg = written.readAll();
    if (written.error() != QFileDevice::NoError) return false;
    written.close();
    const QByteArray withMetadata = WithMetadataSegments(jpeg, segments);
    // Nothing has been written yet, so a JPEG that cannot be taken apart stays as the encoder
    // saved it.
    if (withMetadata.isEmpty()) return false;
    return CWholeFile::Write(path, withMetadata);
}

}  // namespace zv
