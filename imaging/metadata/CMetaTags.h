#pragma once
#include "CIimReader.h"
#include "CTiffWalker.h"

#include <QString>
#include <vector>

namespace zv {

class CJpegSegments;
class CMetaByteSource;

// The EXIF and IPTC tags of one image file, as the imaging adapter enumerates them: the entries of IFD0,
// the Exif sub-IFD and the GPS IFD (GPS tags by their GPS numbers 0..30), and the record-2 IPTC datasets
// as 512 + dataset number. JPEG files (Exif segment, Photoshop IPTC resource), TIFF and TIFF-based raw
// files (IPTC-NAA tag 33723) are told by their first bytes. Indexes are 1-based; an index outside the
// list gives 0 or the empty text. Values are formatted when asked for. Metadata beyond the walker's bound
// marks the tags damaged; what was read before it is kept.
class CMetaTags {
  public:
    // Reads the file's metadata; false when the file cannot be opened.
    bool ReadFile(const QString& path);
    void Read(const CMetaByteSource& source);
    // The tags of a JPEG file whose segments were walked.
    void ReadJpeg(const CJpegSegments& segments);
    // The tags of a TIFF structure that was walked (a TIFF or raw file).
    void ReadTiff(const CTiffWalker& walker);
    void Clear();
    bool IsDamaged() const { return m_damaged; }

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
    bool m_damaged = false;
};

}  // namespace zv
