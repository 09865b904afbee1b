#pragma once
#include <QString>
#include <QStringList>
#include <optional>

namespace zv {

class CMetaTags;
class IMetaTagSource;

// The IPTC-IIM values (record 2) of one image file that pictures take, each with a presence flag, and up
// to 128 keywords. One holder serves a whole run; each read clears it first.
class CImgIptc {
  public:
    static constexpr int kMaxKeywords = 128;

    CImgIptc() = default;
    virtual ~CImgIptc() = default;

    void Clear() { *this = CImgIptc(); }
    // Clears, then takes the values of the image's tags. Always 0.
    int ReadFromImage(const IMetaTagSource& imaging, int imageId);
    void ReadFromTags(const CMetaTags& tags);

    QString GetObjectName() const { return m_objectName.value_or(QString()); }
    QString GetCity() const { return m_city.value_or(QString()); }
    QString GetProvinceState() const { return m_provinceState.value_or(QString()); }
    QString GetCountry() const { return m_country.value_or(QString()); }
    QString GetCountryCode() const { return m_countryCode.value_or(QString()); }
    QString GetCopyrightNotice() const { return m_copyrightNotice.value_or(QString()); }
    QString GetCaption() const { return m_caption.value_or(QString()); }
    QString GetWriter() const { return m_writer.value_or(QString()); }
    // By-line or Writer/Editor, whichever came later.
    QString GetByline() const { return m_byline.value_or(QString()); }
    bool HasObjectName() const { return m_objectName.has_value(); }
    bool HasCity() const { return m_city.has_value(); }
    bool HasProvinceState() const { return m_provinceState.has_value(); }
    bool HasCountry() const { return m_country.has_value(); }
    bool HasCountryCode() const { return m_countryCode.has_value(); }
    bool HasCopyrightNotice() const { return m_copyrightNotice.has_value(); }
    bool HasCaption() const { return m_caption.has_value(); }
    bool HasWriter() const { return m_writer.has_value(); }
    bool HasByline() const { return m_byline.has_value(); }

    int GetKeywordCount() const { return static_cast<int>(m_keywords.size()); }
    // Index 128 or more gives the first slot.
    QString GetKeyword(int index) const;

  private:
    // One dataset (record 2) by number with its decoded text.
    void TakeDataset(int dataset, const QString& value);
    void AddKeywords(const QString& value);

    std::optional<QString> m_objectName, m_city, m_provinceState, m_country, m_countryCode, m_copyrightNotice,
        m_caption, m_writer, m_byline;
    QStringList m_keywords;
};

}  // namespace zv
