/*
 * Holds one picture of the viewer data in memory, with plain accessors around the stored fields.
 * Write, Read and Compare work on those fields, while mark and first link are working state that
 * is set after loading. CDataBildLst keeps the records and sets this state on them.
 */
#pragma once
#include <QString>
#include <cstdint>

#include "CDataBase.h"

namespace zv {

class CFileZv;
class CDataLnkBildStichwort;

// A picture of the viewer data file. The mark and the first link are never written: the viewer's
// searches set the mark, CDataBildLst::LinkKeywords the first link.
class CDataBild : public CDataBase {
  public:
    // Sort keys of Compare.
    enum SortKey : std::int16_t {
        // Number, place, title and description sort by text; date and time exist as numbers, and
        // the date also as text under its own key.
        kKeyNumber = 0,
        kKeyPlace = 1,
        kKeyDate = 2,
        kKeyTime = 3,
        kKeyDateText = 4,
        kKeyTitle = 5,
        kKeyDescription = 6,
    };
    // The fixed bytes of a record with empty texts: no record is smaller.
    static constexpr int kSmallestBytes = 38;
    // Together with the numbers this explains the smallest size: five 32-bit values take 20 bytes
    // and three 16-bit values 6, which leaves 12 of the 38 bytes, two for each empty text.
    static constexpr int kTextFields = 6;

    int Write(CFileZv& file) const;
    int Read(CFileZv& file, std::int16_t version);
    // Texts compare case-sensitively by character, date and time as signed numbers; direction 0 ascending.
    int Compare(const T_ONode* other, std::int16_t sortKey, std::int16_t direction) const override;

    // The number by which FindById and LinkKeywords find the picture; it is not the text from
    // GetNummer, which the sort key kKeyNumber uses.
    std::int32_t GetNr() const { return m_nr; }
    void SetNr(std::int32_t nr) { m_nr = nr; }
    const QString& GetNummer() const { return m_nummer; }
    void SetNummer(const QString& text) { m_nummer = text; }
    const QString& GetDatum() const { return m_datum; }
    void SetDatum(const QString& text) { m_datum = text; }
    const QString& GetPlace() const { return m_place; }
    void SetPlace(const QString& text) { m_place = text; }
    const QString& GetDescription() const { return m_description; }
    void SetDescription(const QString& text) { m_description = text; }
    const QString& GetPictureFile() const { return m_pictureFile; }
    void SetPictureFile(const QString& text) { m_pictureFile = text; }
    std::int16_t GetRotate() const { return m_rotate; }
    void SetRotate(std::int16_t value) { m_rotate = value; }
    std::int16_t GetFlip() const { return m_flip; }
    void SetFlip(std::int16_t value) { m_flip = value; }
    std::int32_t GetWidth() const { return m_width; }
    void SetWidth(std::int32_t value) { m_width = value; }
    std::int32_t GetHeight() const { return m_height; }
    void SetHeight(std::int32_t value) { m_height = value; }
    std::int16_t GetMedium() const { return m_medium; }
    void SetMedium(std::int16_t value) { m_medium = value; }
    const QString& GetTitle() const { return m_title; }
    void SetTitle(const QString& text) { m_title = text; }
    // The numeric date behind kKeyDate. It is stored separately from the text of GetDatum, and
    // setting one does not change the other.
    std::int32_t GetDate() const { return m_date; }
    void SetDate(std::int32_t value) { m_date = value; }
    std::int32_t GetTime() const { return m_time; }
    void SetTime(std::int32_t value) { m_time = value; }

    int GetMark() const { return m_mark; }
    void SetMark(int mark) { m_mark = mark; }
    // Null until LinkKeywords finds links for this picture.
    const CDataLnkBildStichwort* GetFirstLink() const { return m_firstLink; }
    void SetFirstLink(const CDataLnkBildStichwort* link) { m_firstLink = link; }

  private:
    // -1 stands for a record without a number yet; LinkKeywords also starts from this value.
    std::int32_t m_nr = -1;
    QString m_nummer;
    QString m_datum;
    QString m_place;
    QString m_description;
    QString m_pictureFile;
    std::int16_t m_rotate = 0;
    std::int16_t m_flip = 0;
    std::int32_t m_width = 0;
    std::int32_t m_height = 0;
    std::int16_t m_medium = -1;
    QString m_title;
    std::int32_t m_date = -1;
    std::int32_t m_time = -1;
    // MarkAll sets 1 and UnmarkAll 0; reading a record does not touch it.
    int m_mark = 0;
    // Not owned: it points into the link list given to LinkKeywords, so that list must live as
    // long as this pointer is used.
    const CDataLnkBildStichwort* m_firstLink = nullptr;
};

}  // namespace zv
