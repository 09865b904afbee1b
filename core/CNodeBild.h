#pragma once
#include <cstdint>

#include "T_ONode.h"

namespace zv {

// A picture record number (BI_Nr) in a list of selected pictures. Not comparable: a sorted list takes
// only the first one.
class CNodeBild : public T_ONode {
  public:
    std::int32_t GetNr() const { return m_nr; }
    void SetNr(std::int32_t nr) { m_nr = nr; }

  private:
    std::int32_t m_nr = -1;
};

}  // namespace zv
