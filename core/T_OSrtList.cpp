#include "T_OSrtList.h"

namespace zv {

void T_OSrtList::Insert(T_ONode* node, std::int16_t sortKey) {
    if (!node) return;
    if (IsEmpty()) {
        AddTail(node);
        return;
    }
    const bool keepEqual = m_duplicateMode == 0;
    const int toHead = node->Compare(GetHead(), sortKey, m_direction);
    const int toTail = node->Compare(GetTail(), sortKey, m_direction);

    if (toHead == kCompareAfter && toTail == kCompareBefore) {
        T_ONode* q = GetHead();
        while (q && node->Compare(q, sortKey, m_direction) == kCompareAfter) q = q->GetNext();
        if (q && (keepEqual || node->Compare(q, sortKey, m_direction) != kCompareEqual)) {
            LinkBefore(node, q);
        } else {
            delete node;
        }
    } else if (toHead == kCompareBefore || (toHead == kCompareEqual && keepEqual)) {
        AddHead(node);
    } else if (toTail == kCompareAfter || (toTail == kCompareEqual && keepEqual)) {
        AddTail(node);
    } else {
        delete node;
    }
}

void T_OSrtList::Resort(std::int16_t sortKey) {
    m_sortKey = sortKey;
    T_OSrtList sorted;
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
