/*
 * Fills and frees a table that turns a record number into its row, one slot per number from 0 to
 * the highest, so that a lookup is one array access.
 */
#include "CRowIndex.h"

#include <algorithm>

namespace zv {

bool CRowIndex::Build(const std::vector<qint32>& numbers) {
    Drop();
    m_tried = true;
    qint32 highest = -1;
    for (qint32 number : numbers) highest = std::max(highest, number);
    // A table at most about twice the list: four bytes per possible number.
    if (highest < 0 || static_cast<size_t>(highest) > 2 * numbers.size() + 65536) return false;
    m_rows.assign(static_cast<size_t>(highest) + 1, -1);
    for (size_t row = 0; row < numbers.size(); ++row) {
        const qint32 number = numbers[row];
        // Only an empty slot is written: with the numbers 7, 3, 7 slot 7 keeps row 0.
        if (number >= 0 && m_rows[static_cast<size_t>(number)] < 0)
            m_rows[static_cast<size_t>(number)] = static_cast<qint32>(row);
    }
    m_built = true;
    return true;
}

void CRowIndex::Drop() {
    m_rows.clear();
    m_rows.shrink_to_fit();
    m_built = false;
    m_tried = false;
}

}  // namespace zv
