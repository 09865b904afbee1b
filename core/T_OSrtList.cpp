/*
 * Inserts nodes at their sorted place, using a vector of the chain for a binary search. The base
 * list's change count tells whether that vector still matches the chain. Insert tries head and
 * tail first and searches only when the node falls strictly between them.
 */
#include "T_OSrtList.h"

namespace zv {

const std::vector<T_ONode*>& T_OSrtList::Order() {
    if (m_orderChangeCount != GetChangeCount()) {
        m_order.clear();
        m_order.reserve(static_cast<std::size_t>(GetCount()));
        for (T_ONode* p = GetHead(); p; p = p->GetNext()) m_order.push_back(p);
        m_orderChangeCount = GetChangeCount();
    }
    return m_order;
}

void T_OSrtList::Linked(std::size_t position, T_ONode* node, bool orderWasCurrent) {
    // A stale vector is left alone for Order to rebuild; stamping it here would make it look
    // current.
    if (!orderWasCurrent) return;
    m_order.insert(m_order.begin() + static_cast<std::ptrdiff_t>(position), node);
    m_orderChangeCount = GetChangeCount();
}

void T_OSrtList::Insert(T_ONode* node, std::int16_t sortKey) {
    if (!node) return;
    // Taken before linking, because linking itself raises the change count.
    const bool orderWasCurrent = m_orderChangeCount == GetChangeCount();
    if (IsEmpty()) {
        AddTail(node);
        Linked(0, node, orderWasCurrent);
        return;
    }
    const bool keepEqual = m_duplicateMode == 0;
    const int toHead = node->Compare(GetHead(), sortKey, m_direction);
    const int toTail = node->Compare(GetTail(), sortKey, m_direction);

    if (toHead == kCompareAfter && toTail == kCompareBefore) {
        // The first node that the new one does not come after; head and tail bound the search.
        const std::vector<T_ONode*>& order = Order();
        // Head is already ruled out and the tail is a valid answer, so order[low] exists.
        // Inserting 25 into 10, 20, 30, 40 tries 30, then 20, and stops at 30.
        std::size_t low = 1;
        std::size_t high = order.size() - 1;
        while (low < high) {
            const std::size_t middle = low + (high - low) / 2;
            if (node->Compare(order[middle], sortKey, m_direction) == kCompareAfter) {
                low = middle + 1;
            } else {
                // An equal node also lands here, so a kept duplicate goes in front of its equals.
                high = middle;
            }
        }
        T_ONode* q = order[low];
        if (keepEqual || node->Compare(q, sortKey, m_direction) != kCompareEqual) {
            LinkBefore(node, q);
            Linked(low, node, true);
        } else {
            delete node;
        }
    } else if (toHead == kCompareBefore || (toHead == kCompareEqual && keepEqual)) {
        AddHead(node);
        Linked(0, node, orderWasCurrent);
    } else if (toTail == kCompareAfter || (toTail == kCompareEqual && keepEqual)) {
        const auto end = static_cast<std::size_t>(GetCount());
        AddTail(node);
        Linked(end, node, orderWasCurrent);
    } else {
        // Reached by a duplicate of head or tail in mode 1 and by a node that cannot be compared.
        delete node;
    }
}

void T_OSrtList::Resort(std::int16_t sortKey) {
    m_sortKey = sortKey;
    T_OSrtList sorted;
    // Insert reads mode and direction from the list it is called on, so the temporary list needs
    // both.
    sorted.SetDuplicateMode(m_duplicateMode);
    sorted.SetDirection(m_direction);
    while (T_ONode* node = GetHead()) {
        Remove(node);
        node->ResetLinks();
        sorted.Insert(node, sortKey);
    }
    // Take the sorted chain over node by node so that both lists keep their own head and count.
    while (T_ONode* node = sorted.GetHead()) {
        sorted.Remove(node);
        AddTail(node);
    }
}

}  // namespace zv
