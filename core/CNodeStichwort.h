#pragma once
#include <QString>
#include <cstdint>

#include "T_ONode.h"

namespace zv {

// A keyword name with a number (the keyword statistics keep the count of linked pictures there).
// Sort key 0 orders by name (case-sensitive), 1 by number; other keys are not comparable.
class CNodeStichwort : public T_ONode {
  public:
    enum : std::int16_t { kSortByName = 0, kSortByNumber = 1 };

    const QString& GetName() const { return m_name; }
    void SetName(const QString& name) { m_name = name; }
    std::int16_t GetNumber() const { return m_number; }
    void SetNumber(std::int16_t number) { m_number = number; }

    int Compare(const T_ONode* other, std::int16_t sortKey, std::int16_t direction) const override;

  private:
    QString m_name;
    std::int16_t m_number = 0;
};

}  // namespace zv
