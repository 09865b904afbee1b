#pragma once
#include <cstdint>
#include <vector>

#include "T_OList.h"

namespace zv {

// A list kept in the order of its nodes' Compare.
//
// Insert takes ownership in every case: it either links the node or DELETES it at once. In duplicates
// mode 1 (the default) a node equal to the node at its place is deleted, and so is any node that cannot
// be compared with head and tail. Never use the pointer after handing it to Insert.
class T_OSrtList : public T_OList {
  public:
    T_OSrtList() = default;

    void Insert(T_ONode* node, std::int16_t sortKey);
    // Re-sorts every node by sortKey; in duplicates mode 1 nodes equal under that key are deleted.
    virtual void Resort(std::int16_t sortKey);

    std::int16_t GetSortKey() const { return m_sortKey; }
    std::int16_t GetDirection() const { return m_direction; }
    void SetDirection(std::int16_t direction) { m_direction = direction; }
    void ToggleDirection() { m_direction = m_direction == 0 ? 1 : 0; }
    // 0 keeps equal nodes, 1 deletes them.
    void SetDuplicateMode(std::int32_t mode) { m_duplicateMode = mode; }
    std::int32_t GetDuplicateMode() const { return m_duplicateMode; }

  private:
    // The nodes in chain order, for a binary search instead of a walk; rebuilt when the chain changed
    // through the base list since the last Insert.
    const std::vector<T_ONode*>& Order();
    void Linked(std::size_t position, T_ONode* node, bool orderWasCurrent);

    std::vector<T_ONode*> m_order;
    std::uint64_t m_orderChangeCount = ~std::uint64_t{0};
    std::int32_t m_duplicateMode = 1;
    std::int16_t m_direction = 0;
    std::int16_t m_sortKey = 0;
};

}  // namespace zv
