/*
 * Turns one segment walk into a marker table and two filled metadata holders. Read walks the
 * source, copies the markers, lets CMetaTags interpret the segments and passes the tags on to both
 * holders. FindIptcBlock does a walk of its own and touches no member.
 */
#include "CImgJpg.h"

#include "CImgExif.h"
#include "CImgIptc.h"
#include "CJpegSegments.h"
#include "CMetaByteSource.h"
#include "CMetaTags.h"

#include <QString>

namespace zv {

void CImgJpgMarkerTab::Take(const CJpegSegments& segments) {
    m_markers.clear();
    for (const CJpegMarker& marker : segments.Markers()) {
        // The walk only moves forward, so every marker after the first one past the limit lies
        // past it too.
        if (marker.position >= kScanLimit || GetCount() >= kMaxMarkers) {
            break;
        }
        m_markers.emplace_back(marker.marker, marker.position);
    }
}

int CImgJpgMarkerTab::FindMarker(std::uint8_t marker, std::int64_t* position) const {
    for (const auto& [byte, at] : m_markers) {
        if (byte == marker) {
            *position = static_cast<std::int64_t>(at);
            return 0;
        }
    }
    *position = -1;
    return -1;
}

int CImgJpgMarkerTab::FindMarkerWithText(const CMetaByteSource& source, std::uint8_t marker,
                                         const QByteArray& text, std::int64_t* position) const {
    for (const auto& [byte, at] : m_markers) {
        // Near the end of the file ReadUpTo can return fewer bytes than asked for; the comparison
        // then fails and the search goes on.
        if (byte == marker && source.ReadUpTo(at + 3, text.size()) == text) {
            *position = static_cast<std::int64_t>(at);
            return 0;
        }
    }
    *position = -1;
    return -1;
}

bool CImgJpg::IsJpegName(const QString& path) {
    return path.endsWith(QStringLiteral(".jpg"), Qt::CaseInsensitive) ||
           path.endsWith(QStringLiteral(".jpeg"), Qt::CaseInsensitive);
}

int CImgJpg::Read(const CMetaByteSource& source, CImgExif& exif, CImgIptc& iptc) {
    CJpegSegments segments;
    segments.Walk(source);
    // A source without SOI leaves the segments empty, which empties the table of an earlier file
    // as well.
    m_markers.Take(segments);
    CMetaTags tags;
    tags.ReadJpeg(segments);
    exif.ReadFromTags(tags);
    iptc.ReadFromTags(tags);
    // Checked last, so the holders already have whatever was read when 2 is returned.
    return tags.IsDamaged() ? 2 : 0;
}

std::int64_t CImgJpg::FindIptcBlock(const CMetaByteSource& source) {
    CJpegSegments segments;
    segments.Walk(source);
    return segments.HasIptc() ? static_cast<std::int64_t>(segments.IptcResourcePosition()) : -1;
}

}  // namespace zv
