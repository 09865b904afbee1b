/*
 * Keeps two lists in step: the field on each column, with 0 for none, and the fields still free.
 * Reset sets both up and has to come first, since without columns the other calls find nothing to
 * change. Assign, Unassign and ShowMapping write the column's new value and then hand the
 * displaced field to Release, which decides whether it becomes free again. Store writes the result
 * to a table that ShowMapping can read back.
 */
#include "CKvMappingModel.h"

#include <algorithm>

#include "CKvImportAccessTable.h"

namespace zv {

void CKvMappingModel::Reset(const QStringList& columnTexts, const std::vector<int>& fields) {
    m_columnTexts = columnTexts;
    m_columnFields.assign(static_cast<std::size_t>(columnTexts.size()), 0);
    m_allFields = fields;
    m_freeFields = fields;
}

// Adds to the assignments already there. If two fields name the same column, the one later in the
// free list wins: with 3 and 5 free and both on column 0, 5 replaces 3 and 3 is free again.
void CKvMappingModel::ShowMapping(const CKvImportAccessTable& table) {
    // Only fields free before the mapping is shown count: a damaged table naming one field twice puts it
    // on each of its columns, as a keyword would be.
    const std::vector<int> free = m_freeFields;
    // The loop runs over the copy because Release and the erase below change m_freeFields.
    for (int field : free) {
        if (field <= 0) continue;
        bool shown = false;
        for (int i = 0; i < CKvImportAccessTable::kSize; ++i) {
            const int column = table.GetColumn(i);
            if (table.GetField(i) != field || column < 0 || column >= ColumnCount()) continue;
            const int previous = m_columnFields[static_cast<std::size_t>(column)];
            m_columnFields[static_cast<std::size_t>(column)] = field;
            if (previous != 0 && previous != field) Release(previous);
            shown = true;
        }
        if (shown && field != kKeywordField) std::erase(m_freeFields, field);
    }
}

int CKvMappingModel::FieldOf(int column) const {
    if (column < 0 || column >= ColumnCount()) return 0;
    return m_columnFields[static_cast<std::size_t>(column)];
}

bool CKvMappingModel::IsFree(int field) const {
    return std::ranges::find(m_freeFields, field) != m_freeFields.end();
}

int CKvMappingModel::AssignmentCount() const {
    return static_cast<int>(std::ranges::count_if(m_columnFields, [](int field) { return field != 0; }));
}

bool CKvMappingModel::Assign(int column, int field) {
    // A field other than the keyword is refused even on the column that already carries it, as it
    // is no longer free.
    if (column < 0 || column >= ColumnCount() || !IsFree(field)) return false;
    const int previous = m_columnFields[static_cast<std::size_t>(column)];
    m_columnFields[static_cast<std::size_t>(column)] = field;
    if (field != kKeywordField) std::erase(m_freeFields, field);
    // The column must be overwritten first, or Release would still find the old field on it and
    // keep it taken.
    if (previous != 0 && previous != field) Release(previous);
    return true;
}

void CKvMappingModel::Unassign(int column) {
    if (column < 0 || column >= ColumnCount()) return;
    const int previous = m_columnFields[static_cast<std::size_t>(column)];
    m_columnFields[static_cast<std::size_t>(column)] = 0;
    if (previous != 0) Release(previous);
}

void CKvMappingModel::UnassignAll() {
    for (int column = 0; column < ColumnCount(); ++column) Unassign(column);
}

void CKvMappingModel::Release(int field) {
    // A keyword never left; a field another column still carries (a damaged table) stays taken.
    if (IsFree(field) || std::ranges::find(m_columnFields, field) != m_columnFields.end()) return;
    // Back in the place it was given in, so the free fields keep their order.
    std::vector<int> free;
    // With 3, 5, 9 given and only 9 free, releasing 3 yields 3, 9.
    for (int known : m_allFields)
        if (known == field || IsFree(known)) free.push_back(known);
    m_freeFields = std::move(free);
}

bool CKvMappingModel::Store(CKvImportAccessTable& table) const {
    const int count = AssignmentCount();
    // Checked before Clear, so a refusal leaves the table as it was. A keyword counts once for
    // each column it is on.
    if (count == 0 || count > CKvImportAccessTable::kSize) return false;
    table.Clear();
    int entry = 0;
    for (int column = 0; column < ColumnCount(); ++column) {
        const int field = m_columnFields[static_cast<std::size_t>(column)];
        // Entries have no gaps: fields on columns 0 and 3 become entries 0 and 1.
        if (field != 0) table.SetAt(entry++, column, field);
    }
    return true;
}

}  // namespace zv
