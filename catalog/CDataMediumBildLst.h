#pragma once
#include <QString>
#include <cstdint>
#include <vector>

#include "T_OSrtList.h"

namespace zv {

// A (medium, picture) pair; ordered by medium number, then picture number, both ascending.
class CDataMediumBild : public T_ONode {
  public:
    std::int32_t GetMediumNr() const { return m_mediumNr; }
    std::int32_t GetBildNr() const { return m_bildNr; }
    void SetMediumNr(std::int32_t nr) { m_mediumNr = nr; }
    void SetBildNr(std::int32_t nr) { m_bildNr = nr; }

    int Compare(const T_ONode* other, std::int16_t sortKey, std::int16_t direction) const override;

  private:
    std::int32_t m_mediumNr = -1;
    std::int32_t m_bildNr = -1;
};

// The pictures of an input list as (medium, picture) pairs, sorted by medium, then picture, so that the
// exports can work medium by medium. The input list (CNodeBild or T_OIntNode nodes holding BI_Nr) is
// not owned; a picture listed twice is kept once and pictures that are gone are left out.
class CDataMediumBildLst : public T_OSrtList {
  public:
    explicit CDataMediumBildLst(const QString& databasePath);

    void SetBildList(const T_OList* list) { m_input = list; }
    // Empties the list and fills it from the input list; nothing without an input list.
    void Build();
    // Empties the list and fills it from record numbers (BI_Nr); the input list is not used.
    void Build(const std::vector<std::int32_t>& pictures);

  private:
    QString m_databasePath;
    const T_OList* m_input = nullptr;
};

}  // namespace zv
