#pragma once
#include <QSet>
#include <QString>
#include <vector>

namespace zv {

// One row of the picture-folder window's list: a link of a picture to the folder.
struct CFolderRow {
    QString number;      // BI_Nummer
    QString title;       // BI_Title
    qint32 link = 0;     // LBF_Nr
    qint32 picture = 0;  // LBF_NrBild
    bool selected = false;
};

// The rows of the folder window's list with their marking and the focused row, and the rules by which
// the user reorders them and moves through them. The window shows them; nothing here touches a control.
class CFolderRows {
  public:
    enum class ENav { First, Last, Next, Previous, Next10, Previous10 };

    int Count() const { return static_cast<int>(m_rows.size()); }
    const CFolderRow& Row(int index) const { return m_rows[index]; }
    const std::vector<CFolderRow>& Rows() const { return m_rows; }
    void Clear();
    void Append(const CFolderRow& row);
    void RemoveAt(int index);
    // Removes every row of the links in one pass; the focus follows its row, or is gone with it. Returns
    // the number of rows removed.
    int RemoveLinks(const QSet<qint32>& links);
    void SetTitle(int index, const QString& title);

    // The focused row, -1 for none.
    int Focus() const { return m_focus; }
    void SetFocus(int index);
    void SetSelected(int index, bool selected);
    // Marks only this row and focuses it.
    void SelectOnly(int index);
    std::vector<int> SelectedIndexes() const;
    // The focused row when it is marked, else -1.
    int FocusedSelection() const;

    // Inserts the rows in their order behind the focused marked row (at the end without one), marks only
    // the last of them and focuses it; returns its index. No rows: nothing changes, -1.
    int InsertBehindFocus(const std::vector<CFolderRow>& rows);
    // The first row of the link, -1 when none.
    int FindLink(qint32 link) const;
    // The first row whose number is this text as the archive compares numbers (letter case aside),
    // a row spelt exactly so before the others; -1 when none.
    int FindNumber(const QString& number) const;
    // The links of the rows in list order.
    std::vector<qint32> Links() const;

    // Each marked row changes places with the row above (below) it, from the topmost (lowest) marked row
    // on, and stays marked; nothing moves when that row is already the first (last). False when no row is
    // marked.
    bool MoveUp();
    bool MoveDown();

    // The row a navigation step goes to: -1 when there are no rows, and for the relative steps also when
    // no focused row is marked.
    int NavigationTarget(ENav step) const;
    // The slide show's next position after pos: the next row, back to 0 after the last with repeat, else
    // -1 (the show ends).
    static int NextSlidePosition(int pos, int count, bool repeat);

  private:
    void SwapRows(int a, int b);

    std::vector<CFolderRow> m_rows;
    int m_focus = -1;
};

}  // namespace zv
