#pragma once
#include <QString>
#include <array>
#include <cstdint>

namespace zv {

// One column-to-field assignment: a column of the delimited text file (counted from 0) and a picture
// field number; -1 means none.
struct CKvImportAccessItem {
    std::int32_t column = -1;
    std::int32_t field = -1;
    bool IsAssigned() const { return column >= 0 && field >= 0; }
    bool operator==(const CKvImportAccessItem&) const = default;
};

// The mapping of the text import and export: 70 entries, processed from index 0 upwards. Several entries
// may carry the same field (several keyword columns).
class CKvImportAccessTable {
  public:
    static constexpr int kSize = 70;

    CKvImportAccessTable() = default;

    void Clear();
    // Indexes outside 0..69 are ignored.
    void SetAt(int index, std::int32_t column, std::int32_t field);
    // -1 for an index outside 0..69.
    std::int32_t GetColumn(int index) const;
    std::int32_t GetField(int index) const;
    // The column of the last entry that carries field; -1 when none does.
    std::int32_t FindColumn(std::int32_t field) const;

    // Appends "|column|field" for every entry to text.
    void ToString(QString& text) const;
    // Reads the text form; entries the text does not reach stay unassigned.
    void FromString(const QString& text);

    bool operator==(const CKvImportAccessTable&) const = default;

  private:
    std::array<CKvImportAccessItem, kSize> m_items{};
};

}  // namespace zv
