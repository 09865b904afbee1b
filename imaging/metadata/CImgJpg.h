#pragma once
#include <QByteArray>
#include <cstdint>
#include <vector>

namespace zv {

class CImgExif;
class CImgIptc;
class CJpegSegments;
class CMetaByteSource;

// Up to 50 markers met by the segment walk in the first 102400 bytes of a JPEG file: the marker byte and
// the file position of that byte.
class CImgJpgMarkerTab {
  public:
    static constexpr int kMaxMarkers = 50;
    static constexpr std::uint64_t kScanLimit = 102400;

    virtual ~CImgJpgMarkerTab() = default;
    // Takes the markers of a segment walk.
    void Take(const CJpegSegments& segments);
    int GetCount() const { return static_cast<int>(m_markers.size()); }
    // 0 with the position of the first such marker, or -1 with position -1.
    int FindMarker(std::uint8_t marker, std::int64_t* position) const;
    // As FindMarker, for the first marker of that kind whose segment holds text at byte 3 (behind the
    // marker byte and the two length bytes).
    int FindMarkerWithText(const CMetaByteSource& source, std::uint8_t marker, const QByteArray& text,
                           std::int64_t* position) const;

  private:
    std::vector<std::pair<std::uint8_t, std::uint64_t>> m_markers;
};

// The metadata of a JPEG file: the Exif segment and the Photoshop IPTC resource, found by the segment walk.
class CImgJpg {
  public:
    virtual ~CImgJpg() = default;
    static bool IsJpegName(const QString& path);
    // Fills both holders (each cleared first) from one walk of the segments. 0, or 2 when the Exif block
    // passes the walker's bound (what was read before is kept).
    int Read(const CMetaByteSource& source, CImgExif& exif, CImgIptc& iptc);
    // The file position of the IPTC resource's "8BIM", or -1.
    static std::int64_t FindIptcBlock(const CMetaByteSource& source);
    const CImgJpgMarkerTab& Markers() const { return m_markers; }

  private:
    CImgJpgMarkerTab m_markers;
};

}  // namespace zv
