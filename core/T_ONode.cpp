/*
 * Supplies the comparisons by which nodes are sorted: none for the base node, and by key between
 * two nodes of the same kind.
 */
#include "T_ONode.h"

namespace zv {

T_ONode::~T_ONode() {
    ResetLinks();
}

int T_ONode::Compare(const T_ONode*, std::int16_t, std::int16_t) const {
    return kCompareNone;
}

int T_OIntNode::Compare(const T_ONode* other, std::int16_t, std::int16_t) const {
    const auto* node = dynamic_cast<const T_OIntNode*>(other);
    if (!node) return kCompareNone;
    return CompareValues(m_key, node->m_key, 0);
}

int T_OStrNode::Compare(const T_ONode* other, std::int16_t, std::int16_t direction) const {
    const auto* node = dynamic_cast<const T_OStrNode*>(other);
    if (!node) return kCompareNone;
    // Comparing the sign of QString::compare with 0 lets CompareValues apply the direction to it.
    return CompareValues(QString::compare(m_key, node->m_key, Qt::CaseSensitive), 0, direction);
}

}  // namespace zv
