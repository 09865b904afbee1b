#pragma once
#include <QTreeWidget>
#include <array>
#include <functional>

namespace zv {

// The report list of the picture lists and the keyword statistics: rows with a record number as item
// data (column 0, CCtrlItem::kDataRole), each cell drawn aligned per column and cut with dots when it
// is too wide, selection helpers, a row exchange, Ctrl+A and a header right-click notice to the main
// frame. "Focused" is the list's current row.
class CListCtrlExt : public QTreeWidget {
    Q_OBJECT
  public:
    enum Align { kAlignLeft = 0, kAlignRight = 2, kAlignCenter = 6 };
    static constexpr int kMaxAlignColumns = 1000;
    static constexpr int kMaxCellText = 254;

    explicit CListCtrlExt(QWidget* parent = nullptr);

    // Filling and arranging.
    void SetColumnCount(short count);
    short GetColumnCount() const { return m_columnCount; }
    // Columns 0..999; larger numbers are ignored.
    void SetColumnAlign(int column, int align);
    int GetColumnAlign(int column) const;
    // Adds a header column with its alignment and width in pixels.
    void InsertColumn(int column, const QString& heading, int align, int width);
    // Column 0 inserts a new row at row with the item data and returns its index; any other column sets
    // that cell of the existing row and returns -1.
    int AddItem(int row, int column, const QString& text, int itemData);
    int GetItemData(int row) const;
    QString GetItemText(int row, int column) const;
    int GetItemCount() const { return topLevelItemCount(); }
    // Exchanges two rows completely (item data, selection and focus, every column's text); shows row b.
    int SwapItems(int a, int b);
    // Scrolls so that row ends up k rows below the top (or at the top when row < k).
    void ScrollItemToRow(int row, int k);

    // Selection.
    // The row that is both selected and focused; -1 when none.
    int GetSelectedItem() const;
    int GetSelectedItemData() const;
    void EnsureSelectedVisible();
    int GetLastSelectedItem() const;
    int GetPrevSelectedItem(int row) const;
    // The row becomes selected and focused; with exclusive every other row loses its marks.
    void SelectItem(int row, bool exclusive);
    // Every row carrying value is selected as by SelectItem; returns the last of them, -1 when none.
    int SelectItemByData(int value, bool exclusive);
    int SelectAll();
    void DeselectItem(int row);
    // The first row whose cell in column starts with text, letter case ignored; -1 for an empty text.
    int FindItemByPrefix(int column, const QString& text) const;

    // The text drawn in a cell of width pixels: cut to 254 characters; when wider than the cell, characters
    // are dropped from the end until it fits and its last three characters (never the first) become dots.
    // shortened tells whether that happened (a shortened text is drawn left-aligned).
    static QString ShortenCellText(const QString& text, int width,
                                   const std::function<int(const QString&)>& measure, bool* shortened);

  protected:
    void keyPressEvent(QKeyEvent* event) override;

  private:
    short m_columnCount = 0;
    std::array<int, kMaxAlignColumns> m_align{};
};

}  // namespace zv
