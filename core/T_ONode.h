#pragma once
#include <QString>
#include <cstdint>

namespace zv {

class T_OList;

// Answers of T_ONode::Compare.
enum : int {
    kCompareNone = 0,    // not comparable
    kCompareBefore = 1,  // this node comes before the other
    kCompareEqual = 2,
    kCompareAfter = 3,
};

// A node of the intrusive lists: it carries its own links. Nodes live on the heap, one allocation each;
// a list that holds a node owns it.
class T_ONode {
  public:
    T_ONode() = default;
    // Clears the links; it does not unlink the node from a list.
    virtual ~T_ONode();
    T_ONode(const T_ONode&) = delete;
    T_ONode& operator=(const T_ONode&) = delete;

    T_ONode* GetNext() const { return m_next; }
    T_ONode* GetPrev() const { return m_prev; }
    void SetNext(T_ONode* node) { m_next = node; }
    void SetPrev(T_ONode* node) { m_prev = node; }
    void ResetLinks() { m_next = m_prev = nullptr; }

    static T_ONode* NextOf(const T_ONode* node) { return node ? node->m_next : nullptr; }
    static T_ONode* PrevOf(const T_ONode* node) { return node ? node->m_prev : nullptr; }

    // kCompareBefore/Equal/After, or kCompareNone when the nodes cannot be ordered (always here, and for
    // a null or differently typed other node). A non-zero direction reverses the order where supported.
    virtual int Compare(const T_ONode* other, std::int16_t sortKey, std::int16_t direction) const;

  private:
    friend class T_OList;
    T_ONode* m_next = nullptr;
    T_ONode* m_prev = nullptr;
    // The list that links the node, so that Remove needs no walk to tell members from strangers.
    const T_OList* m_list = nullptr;
    std::uint64_t m_listGeneration = 0;
};

// Orders ascending by an integer key; the direction is ignored.
class T_OIntNode : public T_ONode {
  public:
    std::int32_t GetKey() const { return m_key; }
    void SetKey(std::int32_t key) { m_key = key; }
    int Compare(const T_ONode* other, std::int16_t sortKey, std::int16_t direction) const override;

  private:
    std::int32_t m_key = -30000;
};

// Orders by a text key, case-sensitively by character code; a non-zero direction reverses.
class T_OStrNode : public T_ONode {
  public:
    const QString& GetKey() const { return m_key; }
    void SetKey(const QString& key) { m_key = key; }
    int Compare(const T_ONode* other, std::int16_t sortKey, std::int16_t direction) const override;

  private:
    QString m_key;
};

// The answer for two ordered values under a direction (0 ascending, otherwise descending).
template <typename T>
int CompareValues(const T& mine, const T& theirs, std::int16_t direction) {
    if (mine == theirs) return kCompareEqual;
    const bool before = direction == 0 ? mine < theirs : theirs < mine;
    return before ? kCompareBefore : kCompareAfter;
}

}  // namespace zv
