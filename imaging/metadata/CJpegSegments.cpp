#include "CJpegSegments.h"

#include "CImgSwap.h"
#include "CMetaByteSource.h"

#include <algorithm>

namespace zv {

namespace {

const QByteArray kExifId("Exif\0\0", 6);
const QByteArray kPhotoshopId("Photoshop 3.0\0", 14);

bool IsStandalone(std::uint8_t marker) {
    return marker == 0x01 || (marker >= 0xD0 && marker <= 0xD7);
}

bool IsFrameHeader(std::uint8_t marker) {
    return marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
}

}  // namespace

// Reads the source forward in large blocks: the walk costs one read per block, not one per header, and a
// run of fill bytes is passed a block at a time.
class CJpegSegments::CBlockReader {
  public:
    explicit CBlockReader(const CMetaByteSource& source) : m_source(source) {}

    // The byte at offset, or -1 past the end of the source.
    int At(std::uint64_t offset) {
        if (offset < m_start || offset - m_start >= static_cast<std::uint64_t>(m_block.size())) {
            m_start = offset;
            m_block = m_source.ReadUpTo(offset, kBlock);
            if (m_block.isEmpty()) {
                return -1;
            }
        }
        return static_cast<unsigned char>(m_block[static_cast<qsizetype>(offset - m_start)]);
    }

    // The first offset from offset on whose byte is not 0xFF (the end of the source when there is none).
    std::uint64_t SkipFill(std::uint64_t offset) {
        while (At(offset) == 0xFF) {
            const char* begin = m_block.constData() + (offset - m_start);
            const char* end = m_block.constData() + m_block.size();
            offset += std::find_if(begin, end, [](char c) { return static_cast<unsigned char>(c) != 0xFF; }) -
                      begin;
        }
        return offset;
    }

    // Up to length bytes at offset (length is small: an id or a header).
    QByteArray Bytes(std::uint64_t offset, int length) {
        QByteArray bytes;
        for (int i = 0; i < length; ++i) {
            const int byte = At(offset + static_cast<std::uint64_t>(i));
            if (byte < 0) {
                break;
            }
            bytes += static_cast<char>(byte);
        }
        return bytes;
    }

  private:
    static constexpr std::size_t kBlock = std::size_t{64} * 1024;

    const CMetaByteSource& m_source;
    std::uint64_t m_start = 0;
    QByteArray m_block;
};

bool CJpegSegments::IsJpeg(const CMetaByteSource& source) {
    unsigned char soi[2];
    return source.Read(0, soi, 2) && soi[0] == 0xFF && soi[1] == 0xD8;
}

bool CJpegSegments::Walk(const CMetaByteSource& source) {
    *this = CJpegSegments();
    if (!IsJpeg(source)) {
        return false;
    }
    CBlockReader reader(source);
    std::uint64_t at = 2;
    for (;;) {
        if (reader.At(at) != 0xFF) {
            return true;  // end of file or not a marker: the segments end here
        }
        // Any further 0xFF are fill bytes before the marker byte.
        const std::uint64_t markerAt = reader.SkipFill(at + 1);
        const int byte = reader.At(markerAt);
        if (byte < 0) {
            return true;
        }
        CJpegMarker marker;
        marker.marker = static_cast<std::uint8_t>(byte);
        marker.position = markerAt;
        if (IsStandalone(marker.marker)) {
            Keep(marker);
            at = markerAt + 1;
            continue;
        }
        if (marker.marker == 0xD9) {
            Keep(marker);
            return true;
        }
        const int high = reader.At(markerAt + 1);
        const int low = reader.At(markerAt + 2);
        if (high < 0 || low < 0) {
            return true;
        }
        const auto length = static_cast<std::uint32_t>((high << 8) | low);
        if (length < 2) {
            return true;  // a length that cannot hold itself: nothing behind it can be trusted
        }
        marker.dataPosition = markerAt + 3;
        marker.dataLength = length - 2;
        Keep(marker);
        TakeSegment(source, reader, marker);
        if (marker.marker == 0xDA) {
            return true;  // start of scan: no metadata segment follows that we read
        }
        at = marker.dataPosition + marker.dataLength;
    }
}

void CJpegSegments::Keep(const CJpegMarker& marker) {
    if (m_markers.size() < kMaxMarkers) {
        m_markers.push_back(marker);
    }
}

void CJpegSegments::TakeSegment(const CMetaByteSource& source, CBlockReader& reader,
                                const CJpegMarker& marker) {
    if (marker.marker == 0xE1 && m_exifPosition == 0) {
        if (reader.Bytes(marker.dataPosition, static_cast<int>(kExifId.size())) == kExifId) {
            m_exif =
                source.ReadUpTo(marker.dataPosition + 6, marker.dataLength > 6 ? marker.dataLength - 6 : 0);
            m_exifPosition = marker.dataPosition + 6;
        }
    } else if (marker.marker == 0xED && m_iptcPosition == 0) {
        if (reader.Bytes(marker.dataPosition, static_cast<int>(kPhotoshopId.size())) != kPhotoshopId) {
            return;
        }
        const QByteArray data = source.ReadUpTo(marker.dataPosition, marker.dataLength);
        const qsizetype found = FindIptcResource(data.mid(kPhotoshopId.size()), &m_iptc);
        if (found >= 0) {
            m_iptcPosition = marker.dataPosition + kPhotoshopId.size() + found;
        }
    } else if (IsFrameHeader(marker.marker) && m_width == 0) {
        const QByteArray frame = reader.Bytes(marker.dataPosition, 5);
        if (marker.dataLength >= 5 && frame.size() == 5) {
            m_height = CImgSwap::Get16(frame.constData() + 1, false);
            m_width = CImgSwap::Get16(frame.constData() + 3, false);
        }
    }
}

qsizetype CJpegSegments::FindIptcResource(const QByteArray& resources, QByteArray* data) {
    const auto* bytes = reinterpret_cast<const unsigned char*>(resources.constData());
    const qsizetype size = resources.size();
    qsizetype at = 0;
    // Each resource: "8BIM", 16-bit id, a Pascal name padded to even length, 32-bit size, data padded to
    // even.
    while (size - at >= 12) {
        if (resources.mid(at, 4) != "8BIM") {
            return -1;
        }
        const std::uint16_t id = CImgSwap::Get16(bytes + at + 4, false);
        const qsizetype nameLength = bytes[at + 6];
        const qsizetype nameField = (nameLength + 2) & ~qsizetype{1};
        const qsizetype sizeAt = at + 6 + nameField;
        if (size - sizeAt < 4) {
            return -1;
        }
        const std::uint64_t declared = CImgSwap::Get32(bytes + sizeAt, false);
        const qsizetype dataAt = sizeAt + 4;
        const qsizetype available = size - dataAt;
        const qsizetype length = static_cast<qsizetype>(std::min<std::uint64_t>(declared, available));
        if (id == 0x0404) {
            *data = resources.mid(dataAt, length);
            return at;
        }
        if (declared > static_cast<std::uint64_t>(available)) {
            return -1;
        }
        at = dataAt + ((length + 1) & ~qsizetype{1});
    }
    return -1;
}

}  // namespace zv
