#include "CDiaBildChangeTech.h"

#include <QComboBox>
#include <QDate>
#include <utility>

#include "BulkChangeChecks.h"
#include "BulkChangeLists.h"
#include "CDiaCalendar.h"
#include "WinTypes.h"
#include "ZvText.h"

namespace zv {

namespace {

// Object fields: check box, combo box, object type, "+" button, column.
struct CObjectRow {
    int check;
    int combo;
    int objectType;
    int newButton;
    const char* column;
};

constexpr CObjectRow kObjectRows[] = {
    {1737, 1472, 4, 1757, "BI_Kamera"},
    {1738, 1473, 5, 1756, "BI_Objektiv"},
    {1740, 1743, 11, 1755, "BI_PrgBelichtung"},
    {1742, 1479, 12, 1754, "BI_ZeitBelichtung"},
    {1705, 1745, 13, 1753, "BI_KorrekturBelichtung"},
    {1707, 1480, 2, 1752, "BI_Film"},
    {1708, 1502, 1, 1751, "BI_Blitz"},
    {1712, 1746, 14, 1750, "BI_KorrekturBlitz"},
    {1713, 1506, 3, 1749, "BI_Filter"},
    {1714, 1507, 6, 1748, "BI_Stativ"},
    {1716, 1508, 7, 1747, "BI_Zubehoer1"},
};

}  // namespace

CDiaBildChangeTech::CDiaBildChangeTech(CSqliteDatabase& db, QWidget* parent)
    : CBulkChangePage(QStringLiteral("CDiaBildChangeTech"), db, parent) {}

bool CDiaBildChangeTech::OnInitDialog() {
    for (const CObjectRow& row : kObjectRows) {
        BulkChangeLists::FillObjectCombo(m_db, Item<QComboBox>(row.combo), row.objectType, true);
        AddRow(row.check, {row.combo});
        // New objects need the object dialog of the catalog.
        EnableDlgItem(row.newButton, false);
    }
    for (int edit : {1475, 1477, 1744, 1520, 1522}) LimitText(edit, 12);
    LimitText(1521, 10);
    AddRow(1739, {1475});
    AddRow(1741, {1477});
    AddRow(1704, {1744});
    AddRow(1706, {1520});
    AddRow(1709, {1521});
    AddRow(1586, {1522, 1760});
    AddRow(1587, {1668});
    ConnectRows();
    return true;
}

void CDiaBildChangeTech::OnCommand(int id) {
    if (id != 1760) return;
    const QString text = GetDlgItemText(1522).trimmed();
    int day = DayNumberOrUnset(text);
    if (day < 0) day = CDiaCalendar::DayNumberOf(QDate::currentDate());
    CDiaCalendar calendar(this);
    calendar.SetDayNumber(day);
    if (calendar.DoModal() != IDOK) return;
    const QDate chosen = CDiaCalendar::DateOf(calendar.GetDayNumber());
    SetDlgItemText(1522, FormatC("%02i.%02i.%i", chosen.day(), chosen.month(), chosen.year()));
}

bool CDiaBildChangeTech::Validate() {
    if (IsChecked(1739)) {
        QString focal = GetDlgItemText(1475);
        const bool ok = IsPositiveWholeNumberText(focal);
        SetDlgItemText(1475, focal);
        if (!ok) return Refuse(626, 1475);
    }
    const std::pair<int, int> decimals[] = {{1741, 1477}, {1704, 1744}, {1706, 1520}};
    for (const auto& [check, edit] : decimals) {
        if (IsChecked(check) && !IsPositiveDecimalText(GetDlgItemText(edit))) return Refuse(627, edit);
    }
    if (IsChecked(1586)) {
        const QString date = GetDlgItemText(1522).trimmed();
        SetDlgItemText(1522, date);
        if (!IsDateTextOrEmpty(date)) return Refuse(841, 1522);
    }
    return true;
}

void CDiaBildChangeTech::PutValues(CBildChangeValues& values) const {
    for (const CObjectRow& row : kObjectRows) {
        if (IsChecked(row.check)) values.SetColumn(QString::fromLatin1(row.column), ComboData(row.combo));
    }
    if (IsChecked(1739)) values.SetColumn(QStringLiteral("BI_Brennweite"), AtoI(GetDlgItemText(1475)));
    if (IsChecked(1741)) values.SetColumn(QStringLiteral("BI_Blende"), AtoF(GetDlgItemText(1477)));
    if (IsChecked(1704)) values.SetColumn(QStringLiteral("BI_Verschlusszeit"), AtoF(GetDlgItemText(1744)));
    if (IsChecked(1706)) values.SetColumn(QStringLiteral("BI_Korrektur"), AtoF(GetDlgItemText(1520)));
    if (IsChecked(1709))
        values.SetColumn(QStringLiteral("BI_ISO"), LeadingNumberOrUnset(GetDlgItemText(1521)));
    if (IsChecked(1586))
        values.SetColumn(QStringLiteral("BI_DatumCr"), DayNumberOrUnset(GetDlgItemText(1522)));
    if (IsChecked(1587)) values.SetColumn(QStringLiteral("BI_ImportNew"), IsChecked(1668) ? 1 : 0);
}

}  // namespace zv
