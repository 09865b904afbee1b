#pragma once
#include <QString>
#include <array>
#include <vector>

#include "IColumnModel.h"

namespace zv::viewer {

// The heading of a field; empty for numbers outside 0 to 7.
QString GetColumnTitle(int field);

// The viewer's picture-list columns: eight slots, each showing one field (0 number, 1 place, 2 date,
// 3 time, 4 date note, 5 title, 6 size, 7 description) with a visible flag and a width. Kept in the
// profile as "Misc"/"Rows": "01" and one "#ff#v#wwww" group per slot.
class CPictListRow : public IColumnModel {
  public:
    static constexpr int kSlots = 8;
    static constexpr int kFieldSize = 6;
    // The widest width a group can hold.
    static constexpr int kMaxStoredWidth = 9999;

    CPictListRow();

    void SetDefaults();
    void Load(const CSettingsStore& store);
    void Save(CSettingsStore& store) const override;
    QString ToText() const;
    void FromText(const QString& text);

    // Slots above 7 give the slot itself as field and width, and 0 as visible.
    int GetColumnField(int slot) const override;
    int IsColumnVisible(int slot) const override;
    int GetColumnWidth(int slot) const;
    // Slots above 7 are ignored.
    void SetColumnField(int slot, int field) override;
    void SetColumnVisible(int slot, int visible) override;
    void SetColumnWidth(int slot, int width);
    int ColumnCount() const override { return kSlots; }
    QString FieldTitle(int field) const override { return GetColumnTitle(field); }

    // The field of the display index-th visible slot; the display index itself when there is none.
    int GetFieldOfDisplayColumn(int displayIndex) const;
    bool IsDisplayColumnSortable(int displayIndex) const;
    // The list's column widths, one per visible slot in slot order.
    void ReadColumnWidths(const std::vector<int>& widths);

  private:
    // The slot shown at a display index, or -1.
    int SlotOfDisplayColumn(int displayIndex) const;

    std::array<int, kSlots> m_visible{};
    std::array<int, kSlots> m_field{};
    std::array<int, kSlots> m_width{};
};

}  // namespace zv::viewer
