#pragma once
#include <QByteArray>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace zv {

class CMetaByteSource;

// One marker met by the segment walk: the marker byte, the file position of that byte, the position and
// length of the segment's data (behind the two length bytes).
struct CJpegMarker {
    std::uint8_t marker = 0;
    std::uint64_t position = 0;
    std::uint64_t dataPosition = 0;
    std::uint32_t dataLength = 0;
};

// Walks a JPEG file's segments once from SOI to the first SOS by their markers and lengths, reading the
// headers through a buffer and only the segments it needs: the first APP1 that begins "Exif\0\0" (XMP and
// other APP1 are passed by), the IPTC resource (8BIM id 0x0404) of the APP13 Photoshop segments, the frame
// size. A segment cut short by the end of the file keeps the bytes that are there. Runs of fill bytes are
// passed in bulk; only the first kMaxMarkers markers are kept, however many segments the file holds.
class CJpegSegments {
  public:
    static constexpr std::size_t kMaxMarkers = 256;

    static bool IsJpeg(const CMetaByteSource& source);
    // False when the source does not start with SOI.
    bool Walk(const CMetaByteSource& source);

    const std::vector<CJpegMarker>& Markers() const { return m_markers; }
    bool HasExif() const { return m_exifPosition != 0; }
    // The TIFF structure inside the Exif segment and its file position.
    const QByteArray& ExifBlock() const { return m_exif; }
    std::uint64_t ExifPosition() const { return m_exifPosition; }
    bool HasIptc() const { return m_iptcPosition != 0; }
    // The IIM data of the IPTC resource and the file position of its "8BIM".
    const QByteArray& IptcBlock() const { return m_iptc; }
    std::uint64_t IptcResourcePosition() const { return m_iptcPosition; }
    int Width() const { return m_width; }
    int Height() const { return m_height; }

    // Finds the IPTC resource (8BIM, id 0x0404) among the image resources of a Photoshop block; the
    // offset of its "8BIM" within the block, or -1.
    static qsizetype FindIptcResource(const QByteArray& resources, QByteArray* data);

  private:
    class CBlockReader;

    void Keep(const CJpegMarker& marker);
    void TakeSegment(const CMetaByteSource& source, CBlockReader& reader, const CJpegMarker& marker);

    std::vector<CJpegMarker> m_markers;
    QByteArray m_exif;
    std::uint64_t m_exifPosition = 0;
    QByteArray m_iptc;
    std::uint64_t m_iptcPosition = 0;
    int m_width = 0;
    int m_height = 0;
};

}  // namespace zv
