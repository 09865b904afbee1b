/*
 * Holds the folder list as a plain vector in which each row carries its own mark, and keeps the
 * focus index on the same row while rows are removed or swapped. Focus and mark are separate:
 * navigation and insertion go by the focused row only while it is also marked, which
 * FocusedSelection decides.
 */
#include "CFolderRows.h"

#include <utility>

#include "CaseFolding.h"

namespace zv {

void CFolderRows::Clear() {
    m_rows.clear();
    m_focus = -1;
}

void CFolderRows::Append(const CFolderRow& row) {
    m_rows.push_back(row);
}

void CFolderRows::RemoveAt(int index) {
    if (index < 0 || index >= Count()) return;
    m_rows.erase(m_rows.begin() + index);
    if (m_focus == index) {
        m_focus = -1;
    } else if (m_focus > index) {
        --m_focus;
    }
}

// Moves the kept rows forward in place and cuts off the tail. With links 5, 6, 7, focus on index 2
// and link 5 to remove, row 6 goes to 0 and row 7 to 1, and the focus becomes 1.
int CFolderRows::RemoveLinks(const QSet<qint32>& links) {
    if (links.isEmpty()) return 0;
    int kept = 0;
    int focus = -1;
    for (int index = 0; index < Count(); ++index) {
        if (links.contains(m_rows[static_cast<size_t>(index)].link)) continue;
        if (index == m_focus) focus = kept;
        if (kept != index) m_rows[static_cast<size_t>(kept)] = std::move(m_rows[static_cast<size_t>(index)]);
        ++kept;
    }
    const int removed = Count() - kept;
    m_rows.resize(static_cast<size_t>(kept));
    m_focus = focus;
    return removed;
}

void CFolderRows::SetTitle(int index, const QString& title) {
    if (index >= 0 && index < Count()) m_rows[index].title = title;
}

void CFolderRows::SetFocus(int index) {
    m_focus = index >= 0 && index < Count() ? index : -1;
}

void CFolderRows::SetSelected(int index, bool selected) {
    if (index >= 0 && index < Count()) m_rows[index].selected = selected;
}

void CFolderRows::SelectOnly(int index) {
    for (int i = 0; i < Count(); ++i) m_rows[i].selected = i == index;
    SetFocus(index);
}

std::vector<int> CFolderRows::SelectedIndexes() const {
    std::vector<int> indexes;
    for (int i = 0; i < Count(); ++i)
        if (m_rows[i].selected) indexes.push_back(i);
    return indexes;
}

int CFolderRows::FocusedSelection() const {
    return m_focus >= 0 && m_focus < Count() && m_rows[m_focus].selected ? m_focus : -1;
}

// An unmarked focused row counts as none, so the rows then go to the end.
int CFolderRows::InsertBehindFocus(const std::vector<CFolderRow>& rows) {
    if (rows.empty()) return -1;
    const int focused = FocusedSelection();
    const int index = focused >= 0 ? focused + 1 : Count();
    m_rows.insert(m_rows.begin() + index, rows.begin(), rows.end());
    const int last = index + static_cast<int>(rows.size()) - 1;
    SelectOnly(last);
    return last;
}

int CFolderRows::FindLink(qint32 link) const {
    for (int i = 0; i < Count(); ++i)
        if (m_rows[i].link == link) return i;
    return -1;
}

int CFolderRows::FindNumber(const QString& number) const {
    int equal = -1;
    for (int i = 0; i < Count(); ++i) {
        if (m_rows[i].number == number) return i;
        if (equal < 0 && CompareCaseFolded(m_rows[i].number, number) == 0) equal = i;
    }
    return equal;
}

std::vector<qint32> CFolderRows::Links() const {
    std::vector<qint32> links;
    links.reserve(m_rows.size());
    for (const CFolderRow& row : m_rows) links.push_back(row.link);
    return links;
}

// Checks no index: MoveUp and MoveDown rule out the edge before they call it.
void CFolderRows::SwapRows(int a, int b) {
    std::swap(m_rows[a], m_rows[b]);
    if (m_focus == a) {
        m_focus = b;
    } else if (m_focus == b) {
        m_focus = a;
    }
}

bool CFolderRows::MoveUp() {
    const std::vector<int> marked = SelectedIndexes();
    if (marked.empty()) return false;
    if (marked.front() == 0) return true;
    // Top to bottom keeps a block in order: with 2 and 3 marked, row 2 goes to 1, then row 3 goes
    // to 2, past the same displaced row. The other way round the two marked rows would first
    // change places with each other.
    for (int index : marked) SwapRows(index, index - 1);
    return true;
}

bool CFolderRows::MoveDown() {
    const std::vector<int> marked = SelectedIndexes();
    if (marked.empty()) return false;
    if (marked.back() == Count() - 1) return true;
    for (auto it = marked.rbegin(); it != marked.rend(); ++it) SwapRows(*it, *it + 1);
    return true;
}

// The relative steps wrap to the very end of the list, not by the remainder: of 100 rows, Next10
// from 95 goes to 0 and Previous10 from 4 goes to 99.
int CFolderRows::NavigationTarget(ENav step) const {
    const int count = Count();
    if (count == 0) return -1;
    if (step == ENav::First) return 0;
    if (step == ENav::Last) return count - 1;
    const int current = FocusedSelection();
    if (current < 0) return -1;
    switch (step) {
        case ENav::Next:
            return current + 1 < count ? current + 1 : 0;
        case ENav::Previous:
            return current > 0 ? current - 1 : count - 1;
        case ENav::Next10:
            return current + 10 < count ? current + 10 : 0;
        case ENav::Previous10:
            return current - 10 >= 0 ? current - 10 : count - 1;
        default:
            return -1;
    }
}

// A pos of -1 starts the show at row 0; with no rows the result is -1 even with repeat.
int CFolderRows::NextSlidePosition(int pos, int count, bool repeat) {
    const int next = pos + 1;
    if (next < count) return next;
    return repeat && count > 0 ? 0 : -1;
}

}  // namespace zv
