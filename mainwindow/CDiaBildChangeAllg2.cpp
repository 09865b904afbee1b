#include "CDiaBildChangeAllg2.h"

#include <QComboBox>

#include "BulkChangeChecks.h"
#include "BulkChangeLists.h"
#include "CServices.h"
#include "DlgCDiaBildChangeAllg2.h"

namespace zv {

namespace {
constexpr int kMaxText = 255;
}

CDiaBildChangeAllg2::CDiaBildChangeAllg2(CSqliteDatabase& db, QWidget* parent)
    : CBulkChangePage(QStringLiteral("CDiaBildChangeAllg2"), db, parent) {}

bool CDiaBildChangeAllg2::OnInitDialog() {
    BulkChangeLists::FillObjectCombo(m_db, Item<QComboBox>(DlgCDiaBildChangeAllg2::Combo1099), 8, true);
    BulkChangeLists::FillObjectCombo(m_db, Item<QComboBox>(DlgCDiaBildChangeAllg2::Combo1476), 10, true);
    LimitText(DlgCDiaBildChangeAllg2::Edit1913, kMaxText);
    LimitText(DlgCDiaBildChangeAllg2::Edit1711, 30);
    LimitText(DlgCDiaBildChangeAllg2::Edit1450, kMaxText);
    LimitText(DlgCDiaBildChangeAllg2::Edit1452, kMaxText);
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
    EnableDlgItem(DlgCDiaBildChangeAllg2::Button1725, false);
    EnableDlgItem(DlgCDiaBildChangeAllg2::Button1728, false);
    return true;
}

void CDiaBildChangeAllg2::OnCommand(int id) {
    if (id != 1915) return;
    const QString path = CServices::FileDialogs().GetOpenFileName(this, QString(), QString(), QString());
    if (!path.isEmpty()) SetDlgItemText(DlgCDiaBildChangeAllg2::Edit1913, path);
}

void CDiaBildChangeAllg2::PutValues(CBildChangeValues& values) const {
    if (IsChecked(DlgCDiaBildChangeAllg2::CheckBemerkungen)) {
        values.SetColumn(
            QStringLiteral("BI_Bemerkungen"),
            WithoutTrailingLineBreaks(GetDlgItemText(DlgCDiaBildChangeAllg2::Edit1710)).left(kMaxText));
    }
    if (IsChecked(DlgCDiaBildChangeAllg2::CheckDokument))
        values.SetColumn(QStringLiteral("BI_DocumentName"), GetDlgItemText(DlgCDiaBildChangeAllg2::Edit1913));
    if (IsChecked(DlgCDiaBildChangeAllg2::CheckAufnahmeart))
        values.SetColumn(QStringLiteral("BI_AufnahmeArt"), ComboData(DlgCDiaBildChangeAllg2::Combo1476));
    if (IsChecked(DlgCDiaBildChangeAllg2::CheckAufbewahrung))
        values.SetColumn(QStringLiteral("BI_Standort"), GetDlgItemText(DlgCDiaBildChangeAllg2::Edit1711));
    if (IsChecked(DlgCDiaBildChangeAllg2::CheckDuplikate))
        values.SetColumn(QStringLiteral("BI_Duplikat"), ComboData(DlgCDiaBildChangeAllg2::Combo1099));
    if (IsChecked(DlgCDiaBildChangeAllg2::CheckModelReleased))
        values.SetColumn(QStringLiteral("BI_Model"), IsChecked(DlgCDiaBildChangeAllg2::CheckJa) ? 1 : 0);
    if (IsChecked(DlgCDiaBildChangeAllg2::CheckLocationReleased))
        values.SetColumn(QStringLiteral("BI_Location"),
                         IsChecked(DlgCDiaBildChangeAllg2::CheckJa1478) ? 1 : 0);
    if (IsChecked(DlgCDiaBildChangeAllg2::CheckFotograf))
        values.SetColumn(QStringLiteral("BI_Creator"), GetDlgItemText(DlgCDiaBildChangeAllg2::Edit1450));
    if (IsChecked(DlgCDiaBildChangeAllg2::CheckCopyrightInfos))
        values.SetColumn(QStringLiteral("BI_CopyrightInfo"),
                         GetDlgItemText(DlgCDiaBildChangeAllg2::Edit1451).left(kMaxText));
    if (IsChecked(DlgCDiaBildChangeAllg2::CheckCopyrightURL))
        values.SetColumn(QStringLiteral("BI_CopyrightURL"), GetDlgItemText(DlgCDiaBildChangeAllg2::Edit1452));
}

}  // namespace zv
