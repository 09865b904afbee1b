/*
 * Gives the rename list its order, comparing times first where the key asks for them and names
 * otherwise.
 */
#include "CFileRenameNode.h"

namespace zv {

int CFileRenameNode::Compare(const T_ONode* other, std::int16_t sortKey, std::int16_t /*direction*/) const {
    const auto* node = dynamic_cast<const CFileRenameNode*>(other);
    if (!node) return kCompareNone;
    if (sortKey == 1 || sortKey == 2) {
        // Only different times decide here; two files both at 100 go on to the name comparison.
        if (m_time != node->m_time) return CompareValues(m_time, node->m_time, 0);
    } else if (sortKey != 0) {
        return kCompareNone;
    }
    const int order = QString::compare(m_name, node->m_name, Qt::CaseSensitive);
    return order < 0 ? kCompareBefore : (order == 0 ? kCompareEqual : kCompareAfter);
}

}  // namespace zv
