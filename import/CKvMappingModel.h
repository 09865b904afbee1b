#pragma once
#include <QStringList>
#include <vector>

namespace zv {

class CKvImportAccessTable;

// The column mapping of the text import: the columns of the file's first record, the field assigned to
// each (0 for none) and the fields still free. "Stichwort" may go onto several columns and so is never
// taken out of the free fields; every other field goes onto one column at most.
class CKvMappingModel {
  public:
    static constexpr int kKeywordField = 16;

    // The columns (their texts in the first record), none assigned, and the fields that may be assigned.
    void Reset(const QStringList& columnTexts, const std::vector<int>& fields);
    // Shows a stored mapping: each entry whose field is free and whose column exists is assigned;
    // entries beyond the columns are not shown.
    void ShowMapping(const CKvImportAccessTable& table);

    int ColumnCount() const { return static_cast<int>(m_columnTexts.size()); }
    QString ColumnText(int column) const { return m_columnTexts.value(column); }
    // The field on column, 0 when none (or for a column that does not exist).
    int FieldOf(int column) const;
    // The free fields, in the order they were given.
    const std::vector<int>& FreeFields() const { return m_freeFields; }
    bool IsFree(int field) const;
    int AssignmentCount() const;

    // Puts a free field onto column; the field the column carried goes back to the free fields. False
    // (nothing changed) for a column that does not exist or a field that is not free.
    bool Assign(int column, int field);
    // Takes the field off column and makes it free again.
    void Unassign(int column);
    void UnassignAll();

    // Stores the assignments in column order from entry 0 upwards (the table cleared first). False, with
    // the table unchanged, when there is none or more than the table holds.
    bool Store(CKvImportAccessTable& table) const;

  private:
    void Release(int field);

    QStringList m_columnTexts;
    std::vector<int> m_columnFields;
    std::vector<int> m_allFields;
    std::vector<int> m_freeFields;
};

}  // namespace zv
