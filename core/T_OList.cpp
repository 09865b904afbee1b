/*
 * Maintains the chain, the count and the membership marks of the nodes together. Each way of
 * linking a node ends in Adopt, which stamps it with this list and its current generation; Remove
 * trusts that stamp instead of walking the chain.
 */
#include "T_OList.h"

#include <atomic>

namespace zv {

// Only uniqueness matters, so relaxed ordering is enough. Numbers start at 1, leaving 0 for nodes
// that were never linked.
std::uint64_t T_OList::NewGeneration() {
    static std::atomic<std::uint64_t> next{1};
    return next.fetch_add(1, std::memory_order_relaxed);
}

T_OList::~T_OList() {
    RemoveAll();
}

// The generation is needed besides the pointer: after Detach the old nodes still point to this
// list.
bool T_OList::Contains(const T_ONode* node) const {
    return node && node->m_list == this && node->m_listGeneration == m_generation;
}

void T_OList::Adopt(T_ONode* node) {
    node->m_list = this;
    node->m_listGeneration = m_generation;
    ++m_count;
    ++m_changes;
}

void T_OList::AddTail(T_ONode* node) {
    // Fresh links: a node removed from a list keeps its old ones, which would splice that list in.
    node->ResetLinks();
    node->SetPrev(m_tail);
    if (m_tail) {
        m_tail->SetNext(node);
    } else {
        m_head = node;
    }
    m_tail = node;
    Adopt(node);
}

void T_OList::AddHead(T_ONode* node) {
    node->ResetLinks();
    node->SetNext(m_head);
    if (m_head) {
        m_head->SetPrev(node);
    } else {
        m_tail = node;
    }
    m_head = node;
    Adopt(node);
}

void T_OList::LinkBefore(T_ONode* node, T_ONode* at) {
    // The head has no predecessor, so the code below would write through a null pointer.
    if (at == m_head) {
        AddHead(node);
        return;
    }
    node->ResetLinks();
    T_ONode* prev = at->GetPrev();
    node->SetPrev(prev);
    node->SetNext(at);
    prev->SetNext(node);
    at->SetPrev(node);
    Adopt(node);
}

void T_OList::Remove(T_ONode* node) {
    if (!Contains(node)) return;

    if (node == m_head && node == m_tail) {
        m_head = m_tail = nullptr;
    } else if (node == m_head) {
        m_head = node->GetNext();
        m_head->SetPrev(nullptr);
    } else if (node == m_tail) {
        m_tail = node->GetPrev();
        m_tail->SetNext(nullptr);
    } else {
        node->GetPrev()->SetNext(node->GetNext());
        node->GetNext()->SetPrev(node->GetPrev());
    }
    node->m_list = nullptr;
    --m_count;
    ++m_changes;
}

void T_OList::RemoveAll() {
    while (T_ONode* node = m_head) {
        // Unlinking comes first, as it moves m_head on while the node's links are still readable.
        Remove(node);
        delete node;
    }
    m_count = 0;
}

void T_OList::Detach() {
    m_generation = NewGeneration();
    m_head = m_tail = nullptr;
    m_count = 0;
    ++m_changes;
}

}  // namespace zv
