/*
 * Collects the EXIF and IPTC tags of an image and hands them out by index. A JPEG goes through its
 * segments and anything else is tried as a TIFF at offset 0; both ways end in TakeExif and
 * TakeIptc, which append to the lists and so need the Clear that each public reader does first.
 * Byte order and the UTF-8 flag are kept beside the raw values, because formatting happens only
 * when a value is asked for.
 */
#include "CMetaTags.h"

#include "CJpegSegments.h"
#include "CMetaByteSource.h"
#include "MetaText.h"
#include "TiffValueText.h"

namespace zv {

bool CMetaTags::ReadFile(const QString& path) {
    Clear();
    const CFileSource file(path);
    // The lists are already cleared here, so a failed open leaves no tags of an earlier file.
    if (!file.IsOpen()) {
        return false;
    }
    Read(file);
    return true;
}

void CMetaTags::Read(const CMetaByteSource& source) {
    Clear();
    if (CJpegSegments::IsJpeg(source)) {
        CJpegSegments segments;
        segments.Walk(source);
        ReadJpeg(segments);
        return;
    }
    CTiffWalker walker;
    if (walker.Walk(source, 0)) {
        ReadTiff(walker);
    }
}

void CMetaTags::ReadJpeg(const CJpegSegments& segments) {
    Clear();
    if (segments.HasExif()) {
        const CMemorySource block(segments.ExifBlock());
        CTiffWalker walker;
        if (walker.Walk(block, 0)) {
            TakeExif(walker);
        }
    }
    if (segments.HasIptc()) {
        TakeIptc(segments.IptcBlock());
    }
}

void CMetaTags::ReadTiff(const CTiffWalker& walker) {
    Clear();
    TakeExif(walker);
    for (const CTiffEntry& entry : walker.Entries()) {
        // Only the first such entry in IFD0 counts; a second block would be appended and would
        // overwrite the UTF-8 flag.
        if (entry.ifd == ETiffIfd::Ifd0 && entry.tag == CTiffWalker::kIptcNaaTag) {
            TakeIptc(entry.value);
            break;
        }
    }
}

void CMetaTags::Clear() {
    m_exif.clear();
    m_iptc.clear();
    m_intel = true;
    m_iptcUtf8 = false;
    m_damaged = false;
}

void CMetaTags::TakeExif(const CTiffWalker& walker) {
    m_intel = walker.IsIntel();
    m_damaged = walker.IsOverBound();
    for (const CTiffEntry& entry : walker.Entries()) {
        // IFD1 describes the thumbnail; its tags would repeat numbers of IFD0 with other values.
        if (entry.ifd != ETiffIfd::Ifd1) {
            m_exif.push_back(entry);
        }
    }
}

void CMetaTags::TakeIptc(const QByteArray& block) {
    CIimReader reader;
    reader.Parse(block);
    m_iptcUtf8 = reader.IsUtf8Declared();
    for (const CIimDataset& dataset : reader.Datasets()) {
        if (dataset.record == 2) {
            m_iptc.push_back(dataset);
        }
    }
}

int CMetaTags::GetExifTagId(int index) const {
    return index >= 1 && index <= GetExifTagCount() ? m_exif[index - 1].tag : 0;
}

QString CMetaTags::GetExifTagValueString(int index) const {
    return index >= 1 && index <= GetExifTagCount() ? FormatTiffValue(m_exif[index - 1], m_intel) : QString();
}

int CMetaTags::GetIptcTagId(int index) const {
    // Dataset 120 at index 1 gives 512 + 120 = 632.
    return index >= 1 && index <= GetIptcTagCount() ? 512 + m_iptc[index - 1].dataset : 0;
}

QString CMetaTags::GetIptcTagValueString(int index) const {
    return index >= 1 && index <= GetIptcTagCount() ? DecodeMetaText(m_iptc[index - 1].value, m_iptcUtf8)
                                                    : QString();
}

}  // namespace zv
