#include "T_OList.h"

namespace zv {

T_OList::~T_OList() {
    RemoveAll();
}

bool T_OList::Contains(const T_ONode* node) const {
    for (const T_ONode* p = m_head; p; p = p->GetNext()) {
        if (p == node) return true;
    }
    return false;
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
    ++m_count;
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
    ++m_count;
}

void T_OList::LinkBefore(T_ONode* node, T_ONode* at) {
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
    ++m_count;
}

void T_OList::Remove(T_ONode* node) {
    if (!m_head || !node) return;
    T_ONode* p = m_head;
    while (p != node && p != m_tail) p = p->GetNext();
    if (p != node) return;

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
    --m_count;
}

void T_OList::RemoveAll() {
    while (T_ONode* node = m_head) {
        Remove(node);
        delete node;
    }
    m_count = 0;
}

void T_OList::Detach() {
    m_head = m_tail = nullptr;
    m_count = 0;
}

}  // namespace zv
