/*
 * Keeps the column layout of the picture list in three parallel arrays indexed by slot, and
 * converts it to and from one fixed-width text for the profile. Two kinds of index meet here: a
 * slot counts all eight columns, a display index only the visible ones. SlotOfDisplayColumn
 * translates between them, so the answers for a display column change whenever a slot is shown or
 * hidden.
 */
#include "CPictListRow.h"

#include "CSettingsStore.h"
#include "CStringTable.h"
#include "ViewerStringIds.h"

namespace zv::viewer {

namespace {

struct SlotDefault {
    int visible;
    int field;
    int width;
};

// Indexed by slot. Each field from 0 to 7 appears once, and slots 2, 6 and 7 start hidden.
constexpr std::array<SlotDefault, CPictListRow::kSlots> kDefaults = {{
    {1, 0, 80},
    {1, 2, 60},
    {0, 3, 100},
    {1, 1, 200},
    {1, 5, 250},
    {1, 7, 250},
    {0, 4, 100},
    {0, 6, 100},
}};

// One group "#ff#v#wwww" takes 3 + 2 + 5 characters; ToText and FromText must agree on it.
constexpr int kGroupLength = 10;

bool ValidSlot(int slot) {
    return slot >= 0 && slot < CPictListRow::kSlots;
}

}  // namespace

QString GetColumnTitle(int field) {
    switch (field) {
        case 0:
            return LoadString(Str::ColumnNumber);
        case 1:
            return LoadString(Str::ColumnPlace);
        case 2:
            return LoadString(Str::ColumnDate);
        case 3:
            return LoadString(Str::ColumnTime);
        case 4:
            return LoadString(Str::ColumnDateNote);
        case 5:
            return LoadString(Str::ColumnTitle);
        case 6:
            return LoadString(Str::ColumnSize);
        case 7:
            return LoadString(Str::ColumnDescription);
        default:
            return {};
    }
}

CPictListRow::CPictListRow() {
    SetDefaults();
}

void CPictListRow::SetDefaults() {
    for (int slot = 0; slot < kSlots; ++slot) {
        m_visible.at(slot) = kDefaults.at(slot).visible;
        m_field.at(slot) = kDefaults.at(slot).field;
        m_width.at(slot) = kDefaults.at(slot).width;
    }
}

void CPictListRow::Load(const CSettingsStore& store) {
    FromText(store.GetString(QStringLiteral("Misc"), QStringLiteral("Rows")));
}

void CPictListRow::Save(CSettingsStore& store) const {
    store.PutString(QStringLiteral("Misc"), QStringLiteral("Rows"), ToText());
}

// The first default slot gives "#00#1#0080", and all eight make 82 characters with the prefix.
// Only the width is clamped, so the groups keep their length only while fields lie in 0 to 99.
QString CPictListRow::ToText() const {
    QString text = QStringLiteral("01");
    for (int slot = 0; slot < kSlots; ++slot) {
        // Wider columns would need a fifth digit and shift every later group.
        const int width = std::clamp(m_width.at(slot), 0, kMaxStoredWidth);
        text += QStringLiteral("#%1#%2#%3")
                    .arg(m_field.at(slot), 2, 10, QLatin1Char('0'))
                    .arg(m_visible.at(slot))
                    .arg(width, 4, 10, QLatin1Char('0'));
    }
    return text;
}

// All or nothing for damaged text: a short or non-numeric group restores the defaults, even for
// slots already read. Text with fewer whole groups is accepted, so "01#00#1#0080" sets slot 0 and
// leaves the others at their defaults. The two leading characters are skipped unchecked.
void CPictListRow::FromText(const QString& text) {
    SetDefaults();
    if (text.isEmpty()) return;
    const QString rest = text.mid(2);
    for (int start = 0, slot = 0; start < rest.size(); start += kGroupLength, ++slot) {
        const QString group = rest.mid(start, kGroupLength);
        if (group.size() < kGroupLength) {
            SetDefaults();
            return;
        }
        bool fieldOk = false;
        bool visibleOk = false;
        bool widthOk = false;
        const int field = group.mid(1, 2).toInt(&fieldOk);
        const int visible = group.mid(4, 1).toInt(&visibleOk);
        const int width = group.mid(6, 4).toInt(&widthOk);
        if (!fieldOk || !visibleOk || !widthOk) {
            SetDefaults();
            return;
        }
        // Groups after the eighth are not stored, but they have passed the checks above, so a
        // damaged ninth group still resets everything.
        if (!ValidSlot(slot)) continue;
        m_field.at(slot) = field;
        m_visible.at(slot) = visible == 1 ? 1 : 0;
        m_width.at(slot) = width;
    }
}

int CPictListRow::GetColumnField(int slot) const {
    return ValidSlot(slot) ? m_field.at(slot) : slot;
}

int CPictListRow::IsColumnVisible(int slot) const {
    return ValidSlot(slot) ? m_visible.at(slot) : 0;
}

int CPictListRow::GetColumnWidth(int slot) const {
    return ValidSlot(slot) ? m_width.at(slot) : slot;
}

void CPictListRow::SetColumnField(int slot, int field) {
    if (ValidSlot(slot)) m_field.at(slot) = field;
}

void CPictListRow::SetColumnVisible(int slot, int visible) {
    if (ValidSlot(slot)) m_visible.at(slot) = visible != 0 ? 1 : 0;
}

void CPictListRow::SetColumnWidth(int slot, int width) {
    if (ValidSlot(slot)) m_width.at(slot) = width;
}

// With the defaults the visible slots are 0, 1, 3, 4 and 5, so display index 2 gives slot 3 and
// display index 5 gives -1.
int CPictListRow::SlotOfDisplayColumn(int displayIndex) const {
    if (displayIndex < 0) return -1;
    int shown = 0;
    for (int slot = 0; slot < kSlots; ++slot) {
        if (m_visible.at(slot) != 1) continue;
        if (shown == displayIndex) return slot;
        ++shown;
    }
    return -1;
}

int CPictListRow::GetFieldOfDisplayColumn(int displayIndex) const {
    const int slot = SlotOfDisplayColumn(displayIndex);
    return slot < 0 ? displayIndex : m_field.at(slot);
}

// Size is excluded because it has no sort key of its own: SortKeyOfField would fall back to the
// picture number.
bool CPictListRow::IsDisplayColumnSortable(int displayIndex) const {
    const int slot = SlotOfDisplayColumn(displayIndex);
    if (slot < 0) return false;
    const int field = m_field.at(slot);
    return field >= 0 && field <= 7 && field != kFieldSize;
}

// Hidden slots are passed over and keep their width: with the defaults, widths 90, 70, 210 go to
// slots 0, 1 and 3. Surplus widths are ignored, and visible slots beyond the end of the list stay
// unchanged.
void CPictListRow::ReadColumnWidths(const std::vector<int>& widths) {
    std::size_t next = 0;
    for (int slot = 0; slot < kSlots && next < widths.size(); ++slot) {
        if (m_visible.at(slot) == 1) m_width.at(slot) = widths.at(next++);
    }
}

}  // namespace zv::viewer
