#include "CImgTiff.h"

#include "CImgExif.h"
#include "CImgIptc.h"
#include "CImgSwap.h"
#include "CMetaByteSource.h"
#include "CMetaTags.h"
#include "CTiffWalker.h"

namespace zv {

int CImgTiffHeader::Read(const CMetaByteSource& source) {
    bool intel = true;
    if (!CTiffWalker::ReadHeader(source, 0, &intel, &m_ifdOffset)) {
        m_byteOrder = 0;
        m_ifdOffset = 0;
        return 1;
    }
    m_byteOrder = intel ? 'I' : 'M';
    return 0;
}

int CImgTiffIFD::Read(const CMetaByteSource& source, std::uint32_t offset, bool intel) {
    m_items.clear();
    m_count = 0;
    std::vector<CTiffEntry> entries;
    CTiffWalker::ReadIfd(source, 0, offset, intel, ETiffIfd::Ifd0, &entries, &m_next);
    unsigned char countBytes[2] = {0, 0};
    if (source.Read(offset, countBytes, 2)) {
        m_count = CImgSwap::Get16(countBytes, intel);
    }
    for (const CTiffEntry& entry : entries) {
        if (static_cast<int>(m_items.size()) == kMaxItems) {
            break;
        }
        CImgTiffIFDItem item;
        item.tag = entry.tag;
        item.type = entry.type;
        item.count = entry.count;
        item.value = entry.field;
        m_items.push_back(item);
    }
    return 0;
}

const CImgTiffIFDItem* CImgTiffIFD::FindTag(std::uint16_t tag) const {
    for (const CImgTiffIFDItem& item : m_items) {
        if (item.tag == tag) {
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
    if (m_header.Read(source) != 0) {
        return 1;
    }
    m_ifd.Read(source, m_header.GetIfdOffset(), m_header.IsIntel());
    CMetaTags tags;
    tags.Read(source);
    exif.ReadFromTags(tags);
    iptc.ReadFromTags(tags);
    return 0;
}

}  // namespace zv
