#pragma once
#include <QByteArray>
#include <QString>
#include <QStringList>

namespace zv {

class CMetaByteSource;

// A plain IPTC holder with a locator of its own: the raw IIM block of a JPEG (Photoshop resource) or TIFF
// (IPTC-NAA) file, eight texts and up to 128 keywords, one keyword per dataset.
class CIptcData {
  public:
    static constexpr int kMaxKeywords = 128;
    static constexpr qsizetype kMaxBlock = 10240;

    virtual ~CIptcData() = default;
    // 0, -1 for an empty file, 400 when no IPTC block is found.
    int ReadFromFile(const CMetaByteSource& source);
    void Clear() { *this = CIptcData(); }

    const QByteArray& GetRawBlock() const { return m_block; }
    QString GetCity() const { return m_city; }
    QString GetCountryName() const { return m_countryName; }
    QString GetCountryCode() const { return m_countryCode; }
    QString GetCopyrightNotice() const { return m_copyright; }
    QString GetCaption() const { return m_caption; }
    QString GetObjectName() const { return m_objectName; }
    QString GetWriter() const { return m_writer; }
    QString GetByline() const { return m_byline; }
    int GetKeywordCount() const { return static_cast<int>(m_keywords.size()); }
    // Index 128 or more gives the first slot.
    QString GetKeyword(int index) const;

  private:
    void ParseIim();

    QByteArray m_block;
    QString m_city, m_countryName, m_countryCode, m_copyright, m_caption, m_objectName, m_writer, m_byline;
    QStringList m_keywords;
};

}  // namespace zv
