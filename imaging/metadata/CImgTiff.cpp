/*
 * Reads a TIFF source in two stages: the header decides whether it is a TIFF at all, then one walk
 * supplies both the IFD0 table and the tags for the two holders.
 */
#include "CImgTiff.h"

#include "CImgExif.h"
#include "CImgIptc.h"
#include "CMetaByteSource.h"
#include "CMetaTags.h"
#include "CTiffWalker.h"

namespace zv {

int CImgTiffHeader::Read(const CMetaByteSource& source) {
    bool intel = true;
    if (!CTiffWalker::ReadHeader(source, 0, &intel, &m_ifdOffset)) {
        // A failed read wipes the values of an earlier file, and IsIntel then gives false.
        m_byteOrder = 0;
        m_ifdOffset = 0;
        return 1;
    }
    m_byteOrder = intel ? 'I' : 'M';
    return 0;
}

void CImgTiffIFD::Take(const CTiffWalker& walker) {
    m_items.clear();
    // This is the count the walker reports, so it can exceed the kept items: 60 entries leave 50
    // in m_items.
    m_count = walker.Ifd0Count();
    m_next = walker.Ifd0Next();
    for (const CTiffEntry& entry : walker.Entries()) {
        // Only the leading run of IFD0 entries is taken; the first entry of another IFD ends the
        // loop.
        if (entry.ifd != ETiffIfd::Ifd0 || static_cast<int>(m_items.size()) == kMaxItems) {
            break;
        }
        CImgTiffIFDItem item;
        item.tag = entry.tag;
        item.type = entry.type;
        item.count = entry.count;
        item.value = entry.field;
        m_items.push_back(item);
    }
}

const CImgTiffIFDItem* CImgTiffIFD::FindTag(std::uint16_t tag) const {
    for (const CImgTiffIFDItem& item : m_items) {
        if (item.tag == tag) {
            // Points into m_items, so it is valid only until the next Take or the end of this
            // object.
            return &item;
        }
    }
    return nullptr;
}

bool CImgTiff::IsTiffName(const QString& path) {
    return path.endsWith(QStringLiteral(".tif"), Qt::CaseInsensitive) ||
           path.endsWith(QStringLiteral(".tiff"), Qt::CaseInsensitive);
}

int CImgTiff::Read(const CMetaByteSource& source, CImgExif& exif, CImgIptc& iptc) {
    exif.Clear();
    iptc.Clear();
    // Reset ahead of the header check, so a result of 1 leaves no entries of an earlier file.
    m_ifd = CImgTiffIFD();
    if (m_header.Read(source) != 0) {
        return 1;
    }
    CTiffWalker walker;
    walker.Walk(source, 0);
    m_ifd.Take(walker);
    CMetaTags tags;
    tags.ReadTiff(walker);
    exif.ReadFromTags(tags);
    iptc.ReadFromTags(tags);
    return tags.IsDamaged() ? 2 : 0;
}

}  // namespace zv
