/*
 * Turns the directories of a TIFF structure into a flat list of entries with their value bytes
 * still in file order. Walk reads the header, then WalkIfd calls ReadIfd for a directory and
 * recurses through the pointer entries it added; IFD0 also leads on to IFD1. All directories share
 * the entry list, the visited offsets, the value cache and the byte budget kept by Hold. Once the
 * budget is passed the whole walk ends, and the entries gathered so far remain.
 */
#include "CTiffWalker.h"

#include "CImgSwap.h"
#include "CMetaByteSource.h"

namespace zv {

namespace {

// Texts and numbers longer than this are cut; the IPTC block of a TIFF may be larger.
constexpr std::uint64_t kValueCap = std::uint64_t{64} * 1024;
constexpr std::uint64_t kIptcCap = std::uint64_t{4} * 1024 * 1024;
// IFD0 is depth 0, so directories at depths 0 to 4 are read.
constexpr int kMaxDepth = 4;

}  // namespace

int TiffTypeSize(std::uint16_t type) {
    switch (type) {
        case 1:
        case 2:
        case 6:
        case 7:
            return 1;  // BYTE, ASCII, SBYTE, UNDEFINED
        case 3:
        case 8:
            return 2;  // SHORT, SSHORT
        case 4:
        case 9:
        case 11:
        case 13:
            return 4;  // LONG, SLONG, FLOAT, IFD
        case 5:
        case 10:
        case 12:
            return 8;  // RATIONAL, SRATIONAL, DOUBLE
        // Size 0 makes ReadIfd drop the entry, since its value length cannot be worked out.
        default:
            return 0;
    }
}

bool CTiffWalker::ReadHeader(const CMetaByteSource& source, std::uint64_t base, bool* intel,
                             std::uint32_t* ifd0Offset) {
    unsigned char header[8];
    if (!source.Read(base, header, sizeof header)) {
        return false;
    }
    if (header[0] != header[1] || (header[0] != 'I' && header[0] != 'M')) {
        return false;
    }
    *intel = header[0] == 'I';
    // The magic itself is stored in the order just found, so the bytes 00 2A after MM give 42.
    const std::uint16_t magic = CImgSwap::Get16(header + 2, *intel);
    if (magic != 42 && magic != 0x55) {
        return false;
    }
    *ifd0Offset = CImgSwap::Get32(header + 4, *intel);
    return true;
}

bool CTiffWalker::ReadIfd(const CMetaByteSource& source, std::uint64_t base, std::uint32_t offset,
                          ETiffIfd ifd, std::uint16_t* declared, std::uint32_t* next) {
    *declared = 0;
    *next = 0;
    const std::uint64_t start = base + offset;
    unsigned char countBytes[2];
    if (offset == 0 || !source.Read(start, countBytes, 2)) {
        return false;
    }
    *declared = CImgSwap::Get16(countBytes, m_intel);
    // The count bytes were read, so neither subtraction can wrap. With 100 bytes and start 8 there
    // is room for (100 - 8 - 2) / 12 = 7 entries, whatever count is declared.
    const std::uint64_t room = (source.Size() - start - 2) / 12;
    const std::uint64_t count = std::min<std::uint64_t>(*declared, room);
    const QByteArray table = source.ReadUpTo(start + 2, static_cast<std::size_t>(count * 12));
    const auto* bytes = reinterpret_cast<const unsigned char*>(table.constData());
    for (std::uint64_t i = 0; i < count; ++i) {
        const unsigned char* raw = bytes + i * 12;
        CTiffEntry entry;
        entry.tag = CImgSwap::Get16(raw, m_intel);
        entry.type = CImgSwap::Get16(raw + 2, m_intel);
        entry.count = CImgSwap::Get32(raw + 4, m_intel);
        entry.field = CImgSwap::Get32(raw + 8, m_intel);
        entry.ifd = ifd;
        const int size = TiffTypeSize(entry.type);
        if (size == 0) {
            continue;
        }
        // The entry's own size is charged before its value is looked at, so entries skipped below
        // for a bad offset use up budget too.
        if (!Hold(sizeof(CTiffEntry))) {
            return true;
        }
        // 32-bit count times at most 8 cannot overflow 64 bits.
        const std::uint64_t total = std::uint64_t{entry.count} * static_cast<std::uint64_t>(size);
        // Two SHORTs make 4 bytes and sit in the entry; three make 6, and the field is then an
        // offset from base.
        if (total <= 4) {
            entry.value = QByteArray(reinterpret_cast<const char*>(raw + 8), static_cast<qsizetype>(total));
        } else {
            const std::uint64_t cap =
                entry.tag == kIptcNaaTag && ifd == ETiffIfd::Ifd0 ? kIptcCap : kValueCap;
            const std::uint64_t at = base + entry.field;
            if (!source.Contains(at, std::min(total, cap))) {
                continue;  // a value outside the file is skipped
            }
            if (!Value(source, at, std::min(total, cap), &entry.value)) {
                return true;
            }
        }
        m_entries.push_back(std::move(entry));
    }
    // Behind a cut table there is no next offset to read, so next stays 0.
    if (count == *declared) {
        unsigned char nextBytes[4];
        if (source.Read(start + 2 + count * 12, nextBytes, 4)) {
            *next = CImgSwap::Get32(nextBytes, m_intel);
        }
    }
    return true;
}

bool CTiffWalker::Value(const CMetaByteSource& source, std::uint64_t at, std::uint64_t length,
                        QByteArray* value) {
    // Shared bytes count for every entry that presents them: the readers behind the walk take each one.
    if (!Hold(length)) {
        return false;
    }
    // The length is part of the key: the same offset with another length is read and stored
    // separately.
    const auto key = std::make_pair(at, length);
    if (const auto found = m_values.find(key); found != m_values.end()) {
        *value = found->second;
        return true;
    }
    *value = source.ReadUpTo(at, static_cast<std::size_t>(length));
    m_values.emplace(key, *value);
    return true;
}

bool CTiffWalker::Hold(std::uint64_t bytes) {
    // Comparing with the remainder avoids overflow of the sum; m_held never exceeds kByteBound, so
    // the subtraction cannot wrap.
    if (m_overBound || bytes > kByteBound - m_held) {
        m_overBound = true;
        return false;
    }
    m_held += bytes;
    return true;
}

// Starts from a fresh walker, so one object can be reused. True says the header was good, even if
// IFD0 yields no entries.
bool CTiffWalker::Walk(const CMetaByteSource& source, std::uint64_t base) {
    *this = CTiffWalker();
    std::uint32_t ifd0 = 0;
    if (!ReadHeader(source, base, &m_intel, &ifd0)) {
        return false;
    }
    WalkIfd(source, base, ifd0, ETiffIfd::Ifd0, 0);
    return true;
}

void CTiffWalker::WalkIfd(const CMetaByteSource& source, std::uint64_t base, std::uint32_t offset,
                          ETiffIfd ifd, int depth) {
    // The insert comes last and records the offset as visited; a directory that points back to
    // itself or to a parent ends here.
    if (m_overBound || depth > kMaxDepth || offset == 0 || !m_visited.insert(offset).second) {
        return;
    }
    const std::size_t first = m_entries.size();
    std::uint16_t declared = 0;
    std::uint32_t next = 0;
    if (!ReadIfd(source, base, offset, ifd, &declared, &next)) {
        return;
    }
    if (ifd == ETiffIfd::Ifd0) {
        m_ifd0Count = declared;
        m_ifd0Next = next;
    }
    // The range is fixed before recursing, so entries added by sub-directories are not gone
    // through again by this loop.
    const std::size_t last = m_entries.size();
    for (std::size_t i = first; i < last; ++i) {
        // Copies: the walk below adds entries and may move the vector.
        const std::uint16_t tag = m_entries[i].tag;
        const std::uint32_t field = m_entries[i].field;
        const bool pointer = (m_entries[i].type == 4 || m_entries[i].type == 13) && m_entries[i].count == 1;
        if (pointer && tag == kExifIfdTag) {
            WalkIfd(source, base, field, ETiffIfd::Exif, depth + 1);
        } else if (pointer && tag == kGpsIfdTag) {
            WalkIfd(source, base, field, ETiffIfd::Gps, depth + 1);
        }
    }
    if (ifd == ETiffIfd::Ifd0) {
        WalkIfd(source, base, next, ETiffIfd::Ifd1, depth + 1);
    }
}

}  // namespace zv
