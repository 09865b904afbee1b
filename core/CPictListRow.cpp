/*
 * Holds the picture list's layout and turns it into the stored text and into parts of the list's
 * SQL query. Three parallel arrays, indexed by column, hold field code, visibility and width.
 * BuildOrderBy and IsColumnSortable take a position among the visible columns instead, which
 * VisibleColumnAt turns into a column index. Load goes through FromText, which takes over a stored
 * text as a whole or leaves the defaults.
 */
#include "CPictListRow.h"

#include <algorithm>

#include "CSettingsStore.h"
#include "CStringTable.h"
#include "SharedStringIds.h"
#include "ZvText.h"

namespace zv {

namespace {

// These two are field codes, not column indexes.
constexpr int kDescription = 5;
constexpr int kCreationDate = 7;

// Indexed by field code, in the same order as the cases of GetFieldTitle.
const char* const kFieldColumns[CPictListRow::kColumns] = {
    "BI_Nummer", "BI_Date", "BI_Time", "BI_Ort2", "BI_Title", "BI_Beschreibung", "BI_Datum", "BI_DatumCr"};

bool IsValidColumn(int column) {
    return column >= 0 && column < CPictListRow::kColumns;
}

}  // namespace

CPictListRow::CPictListRow() {
    SetDefaults();
}

void CPictListRow::SetDefaults() {
    // Read together with m_field: columns 0, 1, 2 and 5 are shown, with the fields 0, 1, 3 and 4
    // (number, date, place, title).
    m_visible = {1, 1, 1, 0, 0, 1, 0, 0};
    m_field = {0, 1, 3, 5, 2, 4, 6, 7};
    m_width.fill(100);
}

void CPictListRow::Load(const CSettingsStore& store) {
    FromText(store.GetString(QStringLiteral("Misc"), QStringLiteral("Rows")));
}

void CPictListRow::Save(CSettingsStore& store) const {
    store.PutString(QStringLiteral("Misc"), QStringLiteral("Rows"), ToText());
}

QString CPictListRow::ToText() const {
    QString text = QStringLiteral("01");
    // The default column 0 gives "#00#1#0100". FromText cuts at fixed offsets, so a group has to
    // stay ten characters long, which a width of 0 to 9999 does.
    for (int c = 0; c < kColumns; ++c)
        text += QLatin1Char('#') + FormatC("%02d#%d#%04d", m_field[c], m_visible[c], m_width[c]);
    return text;
}

void CPictListRow::FromText(const QString& text) {
    SetDefaults();
    if (text.isEmpty()) return;
    // Skips the leading "01" without comparing it.
    QString rest = text.mid(2);
    // Work on copies: each early return below leaves the defaults set above, never a half-read
    // model. Columns without a group of their own keep their default values.
    std::array<int, kColumns> visible = m_visible, field = m_field, width = m_width;
    for (int group = 0; !rest.isEmpty(); ++group) {
        if (rest.size() < 10) return;  // defaults
        const int code = AtoI(rest.mid(1, 2));
        // A field code outside the table would build a column name that does not exist.
        if (code < 0 || code >= kColumns) return;
        // Groups after the eighth are still checked but not stored.
        if (group < kColumns) {
            field[group] = code;
            visible[group] = AtoI(rest.mid(4, 1)) == 1 ? 1 : 0;
            width[group] = AtoI(rest.mid(6, 4));
        }
        rest = rest.mid(10);
    }
    // Without a visible column the list's query would end in "ORDER BY ;".
    if (std::find(visible.begin(), visible.end(), 1) == visible.end()) return;
    m_visible = visible;
    m_field = field;
    m_width = width;
}

int CPictListRow::GetColumnField(int column) const {
    return IsValidColumn(column) ? m_field[column] : column;
}
int CPictListRow::IsColumnVisible(int column) const {
    return IsValidColumn(column) ? m_visible[column] : 0;
}
int CPictListRow::GetColumnWidth(int column) const {
    return IsValidColumn(column) ? m_width[column] : 0;
}

// The field code is not checked here, which is why the query builders test its range themselves.
void CPictListRow::SetColumnField(int column, int field) {
    if (IsValidColumn(column)) m_field[column] = field;
}
void CPictListRow::SetColumnVisible(int column, int visible) {
    if (IsValidColumn(column)) m_visible[column] = visible;
}
void CPictListRow::SetColumnWidth(int column, int width) {
    if (IsValidColumn(column)) m_width[column] = width;
}

QString CPictListRow::GetFieldTitle(int field) {
    switch (field) {
        case 0:
            return LoadString(shared::Str::ColumnNumber);
        case 1:
            return LoadString(shared::Str::ColumnDate);
        case 2:
            return LoadString(shared::Str::ColumnTime);
        case 3:
            return LoadString(shared::Str::ColumnPlace);
        case 4:
            return LoadString(shared::Str::ColumnTitle);
        case 5:
            return LoadString(shared::Str::ColumnDescription);
        case 6:
            return LoadString(shared::Str::ColumnDateExtra);
        case 7:
            return LoadString(shared::Str::ColumnCreationDate);
        default:
            return QString();
    }
}

// The defaults give BI_Nr, BI_Nummer, BI_Date, BI_Ort2 and BI_Title. A visible description column
// is left out, so the result's columns need not match the visible ones one to one.
QString CPictListRow::BuildSelectList() const {
    QString text = QStringLiteral("Tbl_Bild.BI_Nr");
    for (int c = 0; c < kColumns; ++c) {
        const int field = m_field[c];
        if (m_visible[c] == 0 || field == kDescription || field < 0 || field >= kColumns) continue;
        text += QStringLiteral(",Tbl_Bild.") + QLatin1String(kFieldColumns[field]);
    }
    return text + QLatin1Char(' ');
}

// With the defaults, position 3 is column 5, and position 4 gives -1.
int CPictListRow::VisibleColumnAt(int position) const {
    int count = 0;
    for (int c = 0; c < kColumns; ++c) {
        if (m_visible[c] == 0) continue;
        if (count == position) return c;
        ++count;
    }
    return -1;
}

QString CPictListRow::BuildOrderBy(int position, bool descending) const {
    const int column = VisibleColumnAt(position);
    if (column < 0) return QString();
    const int field = m_field[column];
    // Pictures with the same creation date are ordered by BI_Nummer; the other fields sort by one
    // column.
    if (field == kCreationDate)
        return descending ? QStringLiteral("Tbl_Bild.BI_DatumCr, Tbl_Bild.BI_Nummer")
                          : QStringLiteral("Tbl_Bild.BI_DatumCr DESC, Tbl_Bild.BI_Nummer DESC");
    if (field < 0 || field >= kColumns) return QString();
    QString text = QStringLiteral("Tbl_Bild.") + QLatin1String(kFieldColumns[field]);
    if (descending) text += QStringLiteral(" DESC");
    return text;
}

// The description is turned down here only; BuildOrderBy would still build an expression for it.
bool CPictListRow::IsColumnSortable(int position) const {
    const int column = VisibleColumnAt(position);
    if (column < 0) return false;
    const int field = m_field[column];
    return field >= 0 && field < kColumns && field != kDescription;
}

void CPictListRow::ReadColumnWidths(const std::vector<int>& listWidths) {
    int position = 0;
    for (int c = 0; c < kColumns; ++c) {
        if (m_visible[c] == 0) continue;
        // Hidden columns, and visible ones beyond the end of listWidths, keep their width. With
        // the defaults the fourth width goes to column 5.
        if (position < static_cast<int>(listWidths.size())) m_width[c] = listWidths[position];
        ++position;
    }
}

}  // namespace zv
