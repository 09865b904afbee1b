#pragma once
#include <cstdint>

#include "CDataBase.h"
#include "CFileZv.h"
#include "RecordListReading.h"

namespace zv {

// Two numbers: the links of the file.
class CDataNumberPair : public CDataBase {
  public:
    static constexpr int kSmallestBytes = 8;
    static constexpr int kTextFields = 0;

    int Write(CFileZv& file) const;
    int Read(CFileZv& file, std::int16_t version);
    // Both numbers in file order.
    void SetNumbers(std::int32_t first, std::int32_t second) {
        m_first = first;
        m_second = second;
    }

  protected:
    std::int32_t m_first = 0;
    std::int32_t m_second = 0;
};

// A picture-keyword link (LBS_BildNr, LBS_StichwortNr).
class CDataLnkBildStichwort : public CDataNumberPair {
  public:
    std::int32_t GetBildNr() const { return m_first; }
    void SetBildNr(std::int32_t nr) { m_first = nr; }
    std::int32_t GetStichwortNr() const { return m_second; }
    void SetStichwortNr(std::int32_t nr) { m_second = nr; }
    const CDataLnkBildStichwort* Next() const { return static_cast<const CDataLnkBildStichwort*>(GetNext()); }
};

// A keyword-alias link (LSA_NrStichwort, LSA_NrAlias).
class CDataLnkStichwortAlias : public CDataNumberPair {
  public:
    std::int32_t GetStichwortNr() const { return m_first; }
    void SetStichwortNr(std::int32_t nr) { m_first = nr; }
    std::int32_t GetAliasNr() const { return m_second; }
    void SetAliasNr(std::int32_t nr) { m_second = nr; }
    const CDataLnkStichwortAlias* Next() const {
        return static_cast<const CDataLnkStichwortAlias*>(GetNext());
    }
};

// The picture-keyword links in file order, where the links of one picture stand together.
class CDataLnkBildStichwortLst : public CDataLstBase {
  public:
    int Read(CFileZv& file, std::int16_t version);
    const CDataLnkBildStichwort* Head() const { return static_cast<const CDataLnkBildStichwort*>(GetHead()); }
    const CDataLnkBildStichwort* FindFirstOfBild(std::int32_t bildNr) const;
    // 1 when a link from start on, within the run of the picture's links, carries the keyword; 0 when the
    // run ends first or start is null.
    static int HasLink(std::int32_t bildNr, std::int32_t stichwortNr, const CDataLnkBildStichwort* start);
};

// The keyword-alias links in file order.
class CDataLnkStichwortAliasLst : public CDataLstBase {
  public:
    int Read(CFileZv& file, std::int16_t version);
    const CDataLnkStichwortAlias* Head() const {
        return static_cast<const CDataLnkStichwortAlias*>(GetHead());
    }
    const CDataLnkStichwortAlias* FindFirstOfAlias(std::int32_t aliasNr) const;
    const CDataLnkStichwortAlias* FindFirstOfStichwort(std::int32_t stichwortNr) const;
    // The next link after the given one with that keyword; null when after is null.
    static const CDataLnkStichwortAlias* FindNextOfStichwort(std::int32_t stichwortNr,
                                                             const CDataLnkStichwortAlias* after);
};

}  // namespace zv
