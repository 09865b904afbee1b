/*
 * Locates the raw IIM block by the file's content, keeps a bounded copy and decodes its texts.
 * ReadFromFile tries the JPEG walk first and the TIFF walk only if that finds no SOI. ParseIim
 * then works on m_block alone, so the block must be set before it runs.
 */
#include "CIptcData.h"

#include "CIimReader.h"
#include "CJpegSegments.h"
#include "CMetaByteSource.h"
#include "CTiffWalker.h"
#include "MetaText.h"

#include <algorithm>

namespace zv {

int CIptcData::ReadFromFile(const CMetaByteSource& source) {
    Clear();
    if (source.Size() == 0) {
        return -1;
    }
    CJpegSegments segments;
    CTiffWalker walker;
    if (segments.Walk(source)) {
        // A JPEG without the resource ends here; the TIFF walk is not tried for it.
        if (!segments.HasIptc()) {
            return 400;
        }
        // A longer block is cut at 10240 bytes, so datasets beyond that are not seen.
        m_block = segments.IptcBlock().left(kMaxBlock);
    } else if (walker.Walk(source, 0)) {
        const auto& entries = walker.Entries();
        const auto found = std::find_if(entries.begin(), entries.end(), [](const CTiffEntry& entry) {
            return entry.ifd == ETiffIfd::Ifd0 && entry.tag == CTiffWalker::kIptcNaaTag;
        });
        if (found == entries.end()) {
            return 400;
        }
        m_block = found->value.left(kMaxBlock);
    } else {
        return 400;
    }
    ParseIim();
    return 0;
}

void CIptcData::ParseIim() {
    CIimReader reader;
    reader.Parse(m_block);
    for (const CIimDataset& dataset : reader.Datasets()) {
        if (dataset.record != 2) {
            continue;
        }
        // Parse has gone through the block by now, so the declared character set applies to each
        // text.
        const QString text = DecodeMetaText(dataset.value, reader.IsUtf8Declared());
        switch (dataset.dataset) {
            case 5:
                m_objectName = text;
                break;
            case 25:
                // The text stays one keyword even with commas in it: "sea, sky" is a single entry
                // here, whereas CImgIptc splits it.
                if (!text.trimmed().isEmpty() && m_keywords.size() < kMaxKeywords) {
                    m_keywords << text.trimmed();
                }
                break;
            case 80:
                m_byline = text;
                break;
            case 90:
                m_city = text;
                break;
            case 100:
                m_countryCode = text;
                break;
            case 101:
                m_countryName = text;
                break;
            case 116:
                m_copyright = text;
                break;
            case 120:
                m_caption = text;
                break;
            case 122:
                // Unlike in CImgIptc, the writer does not replace the by-line.
                m_writer = text;
                break;
            default:
                break;
        }
    }
}

QString CIptcData::GetKeyword(int index) const {
    // Indexes from the keyword count up to 127 give an empty string; those outside 0 to 127 give
    // the first keyword.
    if (index < 0 || index >= kMaxKeywords) {
        index = 0;
    }
    return index < m_keywords.size() ? m_keywords[index] : QString();
}

}  // namespace zv
