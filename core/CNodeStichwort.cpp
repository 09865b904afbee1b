/*
 * Orders keyword nodes by name or number; a node of another type, or null, is not comparable.
 */
#include "CNodeStichwort.h"

namespace zv {

int CNodeStichwort::Compare(const T_ONode* other, std::int16_t sortKey, std::int16_t direction) const {
    const auto* node = dynamic_cast<const CNodeStichwort*>(other);
    if (!node) return kCompareNone;
    if (sortKey == kSortByName) {
        // Comparing the result with 0 lets CompareValues apply the direction.
        return CompareValues(QString::compare(m_name, node->m_name, Qt::CaseSensitive), 0, direction);
    }
    if (sortKey == kSortByNumber) return CompareValues(m_number, node->m_number, direction);
    return kCompareNone;
}

}  // namespace zv
