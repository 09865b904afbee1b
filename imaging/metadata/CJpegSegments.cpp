#include "CJpegSegments.h"

#include "CImgSwap.h"
#include "CMetaByteSource.h"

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

bool CJpegSegments::IsJpeg(const CMetaByteSource& source) {
    unsigned char soi[2];
    return source.Read(0, soi, 2) && soi[0] == 0xFF && soi[1] == 0xD8;
}

bool CJpegSegments::Walk(const CMetaByteSource& source) {
    *this = CJpegSegments();
    if (!IsJpeg(source)) {
        return false;
    }
    std::uint64_t at = 2;
    for (;;) {
        unsigned char head[2];
        if (!source.Read(at, head, 2) || head[0] != 0xFF) {
            return true;  // end of file or not a marker: the segments end here
        }
        if (head[1] == 0xFF) {
            ++at;  // fill byte
            continue;
        }
        CJpegMarker marker;
        marker.marker = head[1];
        marker.position = at + 1;
        if (IsStandalone(marker.marker)) {
            m_markers.push_back(marker);
            at += 2;
            continue;
        }
        if (marker.marker == 0xD9) {
            m_markers.push_back(marker);
            return true;
        }
        unsigned char lengthBytes[2];
        if (!source.Read(at + 2, lengthBytes, 2)) {
            return true;
        }
        const std::uint32_t length = CImgSwap::Get16(lengthBytes, false);
        if (length < 2) {
            return true;  // a length that cannot hold itself: nothing behind it can be trusted
        }
        marker.dataPosition = at + 4;
        marker.dataLength = length - 2;
        m_markers.push_back(marker);
        TakeSegment(source, marker);
        if (marker.marker == 0xDA) {
            return true;  // start of scan: no metadata segment follows that we read
        }
        at = marker.dataPosition + marker.dataLength;
    }
}

void CJpegSegments::TakeSegment(const CMetaByteSource& source, const CJpegMarker& marker) {
    if (marker.marker == 0xE1 && m_exifPosition == 0) {
        const QByteArray id = source.ReadUpTo(marker.dataPosition, 6);
        if (id == kExifId) {
            m_exif =
                source.ReadUpTo(marker.dataPosition + 6, marker.dataLength > 6 ? marker.dataLength - 6 : 0);
            m_exifPosition = marker.dataPosition + 6;
        }
    } else if (marker.marker == 0xED && m_iptcPosition == 0) {
        const QByteArray data = source.ReadUpTo(marker.dataPosition, marker.dataLength);
        if (data.startsWith(kPhotoshopId)) {
            const qsizetype found = FindIptcResource(data.mid(kPhotoshopId.size()), &m_iptc);
            if (found >= 0) {
                m_iptcPosition = marker.dataPosition + kPhotoshopId.size() + found;
            }
        }
    } else if (IsFrameHeader(marker.marker) && m_width == 0) {
        unsigned char frame[5];
        if (marker.dataLength >= 5 && source.Read(marker.dataPosition, frame, 5)) {
            m_height = CImgSwap::Get16(frame + 1, false);
            m_width = CImgSwap::Get16(frame + 3, false);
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
