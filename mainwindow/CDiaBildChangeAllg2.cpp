#include "CDiaBildChangeAllg2.h"

#include <QComboBox>

#include "BulkChangeChecks.h"
#include "CServices.h"

namespace zv {

namespace {
// The page cuts remarks to 255 characters, though the column holds more.
constexpr int kMaxRemarks = 255;
}  // namespace

CDiaBildChangeAllg2::CDiaBildChangeAllg2(CSqliteDatabase& db, QWidget* parent)
    : CBulkChangePage(QStringLiteral("CDiaBildChangeAllg2"), db, parent) {}

bool CDiaBildChangeAllg2::OnInitDialog() {
    FillObjectCombo(1099, EPictureField::Duplicate);
    FillObjectCombo(1476, EPictureField::ShotType);
    LimitText(1913, EPictureField::DocumentName);
    LimitText(1711, EPictureField::Storage);
    LimitText(1450, EPictureField::Creator);
    LimitText(1452, EPictureField::CopyrightUrl);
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
        values.SetField(EPictureField::Remarks,
                        WithoutTrailingLineBreaks(GetDlgItemText(1710)).left(kMaxRemarks));
    }
    if (IsChecked(1929)) values.SetField(EPictureField::DocumentName, GetDlgItemText(1913));
    if (IsChecked(1724)) values.SetField(EPictureField::ShotType, ComboData(1476));
    if (IsChecked(1726)) values.SetField(EPictureField::Storage, GetDlgItemText(1711));
    if (IsChecked(1727)) values.SetField(EPictureField::Duplicate, ComboData(1099));
    if (IsChecked(1729)) values.SetField(EPictureField::ModelReleased, IsChecked(1471) ? 1 : 0);
    if (IsChecked(1730)) values.SetField(EPictureField::LocationReleased, IsChecked(1478) ? 1 : 0);
    if (IsChecked(1586)) values.SetField(EPictureField::Creator, GetDlgItemText(1450));
    if (IsChecked(1587))
        values.SetField(
            EPictureField::CopyrightInfo,
            GetDlgItemText(1451).left(PictureFields::Get(EPictureField::CopyrightInfo).textLimit));
    if (IsChecked(1588)) values.SetField(EPictureField::CopyrightUrl, GetDlgItemText(1452));
}

}  // namespace zv
