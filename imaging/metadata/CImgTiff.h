#pragma once
#include <QString>
#include <cstdint>
#include <vector>

namespace zv {

class CImgExif;
class CImgIptc;
class CMetaByteSource;
class CTiffWalker;

// The header of a TIFF file: byte order character and the offset of IFD0.
class CImgTiffHeader {
  public:
    virtual ~CImgTiffHeader() = default;
    // 0, or 1 when the source does not start with a TIFF header.
    int Read(const CMetaByteSource& source);
    char GetByteOrder() const { return m_byteOrder; }
    bool IsIntel() const { return m_byteOrder == 'I'; }
    std::uint32_t GetIfdOffset() const { return m_ifdOffset; }

  private:
    char m_byteOrder = 0;
    std::uint32_t m_ifdOffset = 0;
};

// One 12-byte IFD entry.
class CImgTiffIFDItem {
  public:
    virtual ~CImgTiffIFDItem() = default;
    std::uint16_t tag = 0;
    std::uint16_t type = 0;
    std::uint32_t count = 0;
    std::uint32_t value = 0;
};

// One IFD: its entry count, the first 50 entries and the offset of the next IFD.
class CImgTiffIFD {
  public:
    static constexpr int kMaxItems = 50;

    virtual ~CImgTiffIFD() = default;
    // Takes IFD0 as the walk read it; the entries that are there are kept.
    void Take(const CTiffWalker& walker);
    std::uint16_t GetCount() const { return m_count; }
    std::uint32_t GetNextOffset() const { return m_next; }
    const std::vector<CImgTiffIFDItem>& Items() const { return m_items; }
    // The first kept entry with the tag, or null.
    const CImgTiffIFDItem* FindTag(std::uint16_t tag) const;

  private:
    std::uint16_t m_count = 0;
    std::vector<CImgTiffIFDItem> m_items;
    std::uint32_t m_next = 0;
};

// The metadata of a TIFF (or TIFF-based raw) file: IFD0 with its Exif and GPS IFDs, the IPTC-NAA block.
class CImgTiff {
  public:
    virtual ~CImgTiff() = default;
    static bool IsTiffName(const QString& path);
    // 0, 1 when the source is not a TIFF file, 2 when its metadata passes the walker's bound (what was read
    // before is kept); both holders are cleared first. The file is walked once.
    int Read(const CMetaByteSource& source, CImgExif& exif, CImgIptc& iptc);
    const CImgTiffHeader& Header() const { return m_header; }
    const CImgTiffIFD& Ifd0() const { return m_ifd; }

  private:
    CImgTiffHeader m_header;
    CImgTiffIFD m_ifd;
};

}  // namespace zv
