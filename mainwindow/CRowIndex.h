#pragma once
#include <QtGlobal>
#include <vector>

namespace zv {

// The first row of each record number of a list, in a table addressed by the number: finding a number by
// scanning a million rows takes longer than everything else a jump does, and record numbers are dense.
// Built in one pass over the rows; a list whose numbers are too sparse for a table is not indexed.
class CRowIndex {
  public:
    // Indexes numbers (row i holds numbers[i]; negative numbers are passed over); false, and no index,
    // when the numbers spread too far for their count.
    bool Build(const std::vector<qint32>& numbers);
    void Drop();
    bool IsBuilt() const { return m_built; }
    // True once Build ran since the last Drop, whether it built an index or not.
    bool IsTried() const { return m_tried; }
    // The first row holding number, -1 when none; only when built.
    int FirstRow(qint32 number) const {
        return number >= 0 && static_cast<size_t>(number) < m_rows.size()
                   ? m_rows[static_cast<size_t>(number)]
                   : -1;
    }

  private:
    std::vector<qint32> m_rows;  // by record number
    bool m_built = false;
    bool m_tried = false;
};

}  // namespace zv
