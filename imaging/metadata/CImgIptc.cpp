/*
 * Fills the holder from a tag list. ReadFromImage fetches the tags of an image and hands them to
 * ReadFromTags, which filters them and passes each match to TakeDataset. There a repeated dataset
 * overwrites the earlier text, while keywords add up through AddKeywords.
 */
#include "CImgIptc.h"

#include "CMetaTags.h"
#include "IMetaTagSource.h"

namespace zv {

int CImgIptc::ReadFromImage(const IMetaTagSource& imaging, int imageId) {
    Clear();
    // Without tags the holder stays empty, as Clear has already run.
    if (const CMetaTags* tags = imaging.GetMetaTags(imageId)) {
        ReadFromTags(*tags);
    }
    return 0;
}

void CImgIptc::ReadFromTags(const CMetaTags& tags) {
    Clear();
    const int count = tags.GetIptcTagCount();
    for (int i = 1; i <= count; ++i) {
        const int tag = tags.GetIptcTagId(i);
        // The ids 512 to 634 stand for datasets 0 to 122 of record 2: tag 537 becomes dataset 25,
        // a keyword.
        if (tag >= 512 && tag <= 634) {
            TakeDataset(tag - 512, tags.GetIptcTagValueString(i));
        }
    }
}

void CImgIptc::TakeDataset(int dataset, const QString& value) {
    switch (dataset) {
        case 5:
            m_objectName = value;
            break;
        case 25:
            AddKeywords(value);
            break;
        case 80:
            m_byline = value;
            break;
        case 90:
            m_city = value;
            break;
        case 95:
            m_provinceState = value;
            break;
        case 100:
            m_countryCode = value;
            break;
        case 101:
            m_country = value;
            break;
        case 116:
            m_copyrightNotice = value;
            break;
        case 120:
            m_caption = value;
            break;
        case 122:
            m_writer = value;
            m_byline = value;
            break;
        default:
            break;
    }
}

void CImgIptc::AddKeywords(const QString& value) {
    QString separated = value;
    // One value may carry several keywords: "sea, sky;sun" gives "sea", "sky" and "sun". Blank
    // parts are dropped and do not use up a slot.
    separated.replace(u',', u';');
    for (const QString& part : separated.split(u';')) {
        const QString keyword = part.trimmed();
        if (!keyword.isEmpty() && m_keywords.size() < kMaxKeywords) {
            m_keywords << keyword;
        }
    }
}

QString CImgIptc::GetKeyword(int index) const {
    // With 3 keywords, index 5 gives an empty string, but 200 and -1 give the first keyword.
    if (index < 0 || index >= kMaxKeywords) {
        index = 0;
    }
    return index < m_keywords.size() ? m_keywords[index] : QString();
}

}  // namespace zv
