#include "CDiaBildChangeAllg2.h"

#include <QComboBox>

#include "BulkChangeChecks.h"
#include "BulkChangeLists.h"
#include "CServices.h"

namespace zv {

namespace {
constexpr int kMaxText = 255;
}

CDiaBildChangeAllg2::CDiaBildChangeAllg2(CSqliteDatabase& db, QWidget* parent)
    : CBulkChangePage(QStringLiteral("CDiaBildChangeAllg2"), db, parent) {}

bool CDiaBildChangeAllg2::OnInitDialog() {
    BulkChangeLists::FillObjectCombo(m_db, Item<QComboBox>(1099), 8, true);
    BulkChangeLists::FillObjectCombo(m_db, Item<QComboBox>(1476), 10, true);
    LimitText(1913, kMaxText);
    LimitText(1711, 30);
    LimitText(1450, kMaxText);
    LimitText(1452, kMaxText);
    AddRow(1719, {1710});
    AddRow(1929, {1913, 1915});
    AddRow(1724, {1476});
    AddRow(1726, {1711});
    AddRow(1727, {1099});
    AddRow(1729, {1471});
    AddRow(1730, {1478});
    AddRow(1586, {1450});
    AddRow(1587, {1451});
    AddRow(1588, {1452});
    ConnectRows();
    // New objects need the object dialog of the catalog.
    EnableDlgItem(1725, false);
    EnableDlgItem(1728, false);
    return true;
}

void CDiaBildChangeAllg2::OnCommand(int id) {
    if (id != 1915) return;
    const QString path = CServices::FileDialogs().GetOpenFileName(this, QString(), QString(), QString());
    if (!path.isEmpty()) SetDlgItemText(1913, path);
}

void CDiaBildChangeAllg2::PutValues(CBildChangeValues& values) const {
    if (IsChecked(1719)) {
        values.SetColumn(QStringLiteral("BI_Bemerkungen"),
                         WithoutTrailingLineBreaks(GetDlgItemText(1710)).left(kMaxText));
    }
    if (IsChecked(1929)) values.SetColumn(QStringLiteral("BI_DocumentName"), GetDlgItemText(1913));
    if (IsChecked(1724)) values.SetColumn(QStringLiteral("BI_AufnahmeArt"), ComboData(1476));
    if (IsChecked(1726)) values.SetColumn(QStringLiteral("BI_Standort"), GetDlgItemText(1711));
    if (IsChecked(1727)) values.SetColumn(QStringLiteral("BI_Duplikat"), ComboData(1099));
    if (IsChecked(1729)) values.SetColumn(QStringLiteral("BI_Model"), IsChecked(1471) ? 1 : 0);
    if (IsChecked(1730)) values.SetColumn(QStringLiteral("BI_Location"), IsChecked(1478) ? 1 : 0);
    if (IsChecked(1586)) values.SetColumn(QStringLiteral("BI_Creator"), GetDlgItemText(1450));
    if (IsChecked(1587))
        values.SetColumn(QStringLiteral("BI_CopyrightInfo"), GetDlgItemText(1451).left(kMaxText));
    if (IsChecked(1588)) values.SetColumn(QStringLiteral("BI_CopyrightURL"), GetDlgItemText(1452));
}

}  // namespace zv
