#pragma once
#include <QByteArray>
#include <cstdint>
#include <map>
#include <set>
#include <utility>
#include <vector>

namespace zv {

class CMetaByteSource;

// The directory an entry was found in.
enum class ETiffIfd { Ifd0, Exif, Gps, Ifd1 };

// One 12-byte IFD entry with its value bytes (file byte order). Values of 4 bytes or fewer come from the
// entry itself; longer ones from the offset, checked against the source and cut at the cap.
struct CTiffEntry {
    std::uint16_t tag = 0;
    std::uint16_t type = 0;
    std::uint32_t count = 0;
    std::uint32_t field = 0;  // the value-or-offset field in machine order
    QByteArray value;
    ETiffIfd ifd = ETiffIfd::Ifd0;
};

// Bytes per value of a TIFF field type; 0 for a type this walker does not know.
int TiffTypeSize(std::uint16_t type);

// Walks the IFDs of a TIFF structure that starts at base (a TIFF file, a raw file, the block of a JPEG's
// Exif segment): IFD0, the Exif sub-IFD (34665), the GPS IFD (34853) and IFD1. Every offset is checked
// before it is followed; each IFD is read once (visited offsets) and nesting is limited. A malformed part
// is skipped; what is readable is kept. Entries that point at the same bytes share one read of them. What
// the entries present (their own size and their value bytes, shared or not) is bounded by kByteBound: the
// walk stops at the entry that would pass it, keeps what it read and says so (IsOverBound).
class CTiffWalker {
  public:
    static constexpr std::uint32_t kExifIfdTag = 34665;
    static constexpr std::uint32_t kGpsIfdTag = 34853;
    static constexpr std::uint16_t kIptcNaaTag = 33723;
    static constexpr std::uint64_t kByteBound = std::uint64_t{8} * 1024 * 1024;

    // Reads the header at base: "II" or "MM", magic 42 (or 0x55 of RW2 files), the IFD0 offset.
    static bool ReadHeader(const CMetaByteSource& source, std::uint64_t base, bool* intel,
                           std::uint32_t* ifd0Offset);

    // The whole walk; false when the header is not a TIFF header.
    bool Walk(const CMetaByteSource& source, std::uint64_t base);

    bool IsIntel() const { return m_intel; }
    const std::vector<CTiffEntry>& Entries() const { return m_entries; }
    // IFD0's declared entry count and its next-IFD offset (0 when absent or not read).
    std::uint16_t Ifd0Count() const { return m_ifd0Count; }
    std::uint32_t Ifd0Next() const { return m_ifd0Next; }
    // The entries and value bytes of the file pass kByteBound: the walk stopped early.
    bool IsOverBound() const { return m_overBound; }

  private:
    void WalkIfd(const CMetaByteSource& source, std::uint64_t base, std::uint32_t offset, ETiffIfd ifd,
                 int depth);
    // Reads the entries of one IFD (as many as are there, within the bound), its declared count and its
    // next-IFD offset (0 when absent).
    bool ReadIfd(const CMetaByteSource& source, std::uint64_t base, std::uint32_t offset, ETiffIfd ifd,
                 std::uint16_t* declared, std::uint32_t* next);
    // The bytes at [at, at + length), read once however many entries ask for them; false when they would
    // pass the bound.
    bool Value(const CMetaByteSource& source, std::uint64_t at, std::uint64_t length, QByteArray* value);
    // Counts bytes against the bound; false (and over the bound from now on) when they do not fit.
    bool Hold(std::uint64_t bytes);

    bool m_intel = true;
    std::vector<CTiffEntry> m_entries;
    std::set<std::uint32_t> m_visited;
    std::map<std::pair<std::uint64_t, std::uint64_t>, QByteArray> m_values;
    std::uint64_t m_held = 0;
    bool m_overBound = false;
    std::uint16_t m_ifd0Count = 0;
    std::uint32_t m_ifd0Next = 0;
};

}  // namespace zv
