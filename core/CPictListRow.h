#pragma once
#include <QString>
#include <array>
#include <vector>

#include "IColumnModel.h"

namespace zv {

class CSettingsStore;

// The column model of the picture list: for each of eight columns the picture field it shows (code 0-7),
// whether it is shown and its width. Stored in the profile ("Misc"/"Rows") as "01" followed by one
// "#ff#v#wwww" group per column; the viewer reads the same form.
class CPictListRow : public IColumnModel {
  public:
    static constexpr int kColumns = 8;

    CPictListRow();

    void Load(const CSettingsStore& store);
    void Save(CSettingsStore& store) const override;
    void SetDefaults();

    // The stored text of the current model.
    QString ToText() const;
    // Reads a stored text; an empty, short, overlong or unreadable text, or one without a visible column,
    // sets the defaults.
    void FromText(const QString& text);

    // Column index 0-7; GetColumnField returns an index of 8 or more as it is, the others 0.
    int GetColumnField(int column) const override;
    int IsColumnVisible(int column) const override;
    int GetColumnWidth(int column) const;
    // Column indexes of 8 or more are ignored.
    void SetColumnField(int column, int field) override;
    void SetColumnVisible(int column, int visible) override;
    void SetColumnWidth(int column, int width);
    int ColumnCount() const override { return kColumns; }

    // The heading of a field code; empty for other codes.
    static QString GetFieldTitle(int field);
    QString FieldTitle(int field) const override { return GetFieldTitle(field); }
    // "Tbl_Bild.BI_Nr" and the columns of the visible fields that the SELECT reads, then a blank.
    QString BuildSelectList() const;
    // ORDER BY expression (without the words) for the visible column at position; empty when there is none.
    QString BuildOrderBy(int position, bool descending) const;
    bool IsColumnSortable(int position) const;
    // Takes the widths of the list's columns (one per visible column, in order) into the visible columns.
    void ReadColumnWidths(const std::vector<int>& listWidths);

  private:
    // Index of the column shown at position among the visible ones, or -1.
    int VisibleColumnAt(int position) const;

    std::array<int, kColumns> m_visible{};
    std::array<int, kColumns> m_field{};
    std::array<int, kColumns> m_width{};
};

}  // namespace zv
