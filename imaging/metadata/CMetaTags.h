#pragma once
#include "CIimReader.h"
#include "CTiffWalker.h"

#include <QString>
#include <vector>

namespace zv {

class CMetaByteSource;

// The EXIF and IPTC tags of one image file, as the imaging adapter enumerates them: the entries of IFD0,
// the Exif sub-IFD and the GPS IFD (GPS tags by their GPS numbers 0..30), and the record-2 IPTC datasets
// as 512 + dataset number. JPEG files (Exif segment, Photoshop IPTC resource), TIFF and TIFF-based raw
// files (IPTC-NAA tag 33723) are told by their first bytes. Indexes are 1-based; an index outside the
// list gives 0 or the empty text. Values are formatted when asked for.
class CMetaTags {
  public:
    // Reads the file's metadata; false when the file cannot be opened.
    bool ReadFile(const QString& path);
    void Read(const CMetaByteSource& source);
    void Clear();

    int GetExifTagCount() const { return static_cast<int>(m_exif.size()); }
    int GetExifTagId(int index) const;
    QString GetExifTagValueString(int index) const;

    int GetIptcTagCount() const { return static_cast<int>(m_iptc.size()); }
    int GetIptcTagId(int index) const;
    QString GetIptcTagValueString(int index) const;

  private:
    void TakeExif(const CTiffWalker& walker);
    void TakeIptc(const QByteArray& block);

    std::vector<CTiffEntry> m_exif;
    bool m_intel = true;
    std::vector<CIimDataset> m_iptc;
    bool m_iptcUtf8 = false;
};

}  // namespace zv
