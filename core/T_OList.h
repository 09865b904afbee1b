#pragma once
#include <cstdint>

#include "T_ONode.h"

namespace zv {

// A double-linked list of nodes that owns them: RemoveAll and the destructor delete every linked node.
// Remove and Detach only unlink; the caller then owns what was unlinked. A list is itself a node.
// Iterate with GetHead() and GetNext() until null; read the successor first when the current node goes.
class T_OList : public T_ONode {
  public:
    T_OList() = default;
    ~T_OList() override;

    bool IsEmpty() const { return m_head == nullptr; }
    T_ONode* GetHead() const { return m_head; }
    T_ONode* GetTail() const { return m_tail; }
    std::int32_t GetCount() const { return m_count; }
    bool Contains(const T_ONode* node) const;

    // Links node (not null, not in any list) at the end or the front; the list then owns it.
    void AddTail(T_ONode* node);
    void AddHead(T_ONode* node);
    // Unlinks node without deleting it; a node that is not in the list changes nothing. The unlinked
    // node keeps its own links until it is added again.
    void Remove(T_ONode* node);
    void RemoveAll();
    // Forgets all nodes without deleting them (they have been handed to another list).
    void Detach();

  protected:
    // Links node just before at (which is in this list).
    void LinkBefore(T_ONode* node, T_ONode* at);
    // Changes with every link or unlink, so that a subclass can tell whether a view of the chain is stale.
    std::uint64_t GetChangeCount() const { return m_changes; }

  private:
    void Adopt(T_ONode* node);

    T_ONode* m_head = nullptr;
    T_ONode* m_tail = nullptr;
    std::int32_t m_count = 0;
    std::uint64_t m_changes = 0;
    // Detach forgets its nodes without visiting them: a new generation makes them strangers at once.
    // Generations are unique across lists, so a later list at the same address knows none of them.
    std::uint64_t m_generation = NewGeneration();
    static std::uint64_t NewGeneration();
};

}  // namespace zv
