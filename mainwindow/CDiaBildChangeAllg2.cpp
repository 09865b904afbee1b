#include "CDiaBildChangeAllg2.h"

#include <QComboBox>

#include "BulkChangeChecks.h"
#include "CServices.h"
#include "DlgCDiaBildChangeAllg2.h"

namespace zv {

namespace {
// The page cuts remarks to 255 characters, though the column holds more.
constexpr int kMaxRemarks = 255;
}  // namespace

CDiaBildChangeAllg2::CDiaBildChangeAllg2(CSqliteDatabase& db, QWidget* parent)
    : CBulkChangePage(QString::fromLatin1(DlgCDiaBildChangeAllg2::kTemplate), db, parent) {}

bool CDiaBildChangeAllg2::OnInitDialog() {
    FillObjectCombo(1099, EPictureField::Duplicate);
    FillObjectCombo(1476, EPictureField::ShotType);
    LimitText(DlgCDiaBildChangeAllg2::Document, EPictureField::DocumentName);
    LimitText(DlgCDiaBildChangeAllg2::Storage, EPictureField::Storage);
    LimitText(DlgCDiaBildChangeAllg2::Photographer, EPictureField::Creator);
    LimitText(DlgCDiaBildChangeAllg2::CopyrightUrl, EPictureField::CopyrightUrl);
    // Control ids hold only within their page: 1929 heads the row of 1908 on the first page, but
    // the row of 1913 and 1915 here.
    AddRow(1719, {1710});
    AddRow(1929, {1913, 1915});
    AddRow(1724, {1476, 1725});
    AddRow(1726, {1711});
    AddRow(1727, {1099, 1728});
    AddRow(1729, {1471});
    AddRow(1730, {1478});
    AddRow(1586, {1450});
    AddRow(1587, {1451});
    AddRow(1588, {1452});
    ConnectRows();
    return true;
}

void CDiaBildChangeAllg2::OnCommand(int id) {
    if (id == DlgCDiaBildChangeAllg2::AddShotType) NewObject(1476, EPictureField::ShotType);
    if (id == DlgCDiaBildChangeAllg2::AddDuplicate) NewObject(1099, EPictureField::Duplicate);
    // Everything below belongs to button 1915, which picks the document file; a further button has
    // to be handled above this line.
    if (id != 1915) return;
    const QString path = CServices::FileDialogs().GetOpenFileName(this, QString(), QString(), QString());
    // An empty path means that no file was chosen, and the document entered before stays.
    if (!path.isEmpty()) SetDlgItemText(DlgCDiaBildChangeAllg2::Document, path);
}

void CDiaBildChangeAllg2::PutValues(CBildChangeValues& values) const {
    if (IsChecked(DlgCDiaBildChangeAllg2::CheckBemerkungen)) {
        // Trailing line breaks go first and the cut comes second, so they do not use up the limit:
        // 255 characters followed by two line breaks are kept in full.
        values.SetField(
            EPictureField::Remarks,
            WithoutTrailingLineBreaks(GetDlgItemText(DlgCDiaBildChangeAllg2::Remarks)).left(kMaxRemarks));
    }
    if (IsChecked(DlgCDiaBildChangeAllg2::CheckDokument))
        values.SetField(EPictureField::DocumentName, GetDlgItemText(DlgCDiaBildChangeAllg2::Document));
    if (IsChecked(DlgCDiaBildChangeAllg2::CheckAufnahmeart))
        values.SetField(EPictureField::ShotType, ComboData(DlgCDiaBildChangeAllg2::ShotType));
    if (IsChecked(DlgCDiaBildChangeAllg2::CheckAufbewahrung))
        values.SetField(EPictureField::Storage, GetDlgItemText(DlgCDiaBildChangeAllg2::Storage));
    if (IsChecked(DlgCDiaBildChangeAllg2::CheckDuplikate))
        values.SetField(EPictureField::Duplicate, ComboData(DlgCDiaBildChangeAllg2::Duplicate));
    // Two check boxes work together: the first decides whether the field is changed, the second
    // gives the value. With the first ticked and CheckJa not, 0 is written to the pictures; the
    // location release below works the same way.
    if (IsChecked(DlgCDiaBildChangeAllg2::CheckModelReleased))
        values.SetField(EPictureField::ModelReleased, IsChecked(DlgCDiaBildChangeAllg2::CheckJa) ? 1 : 0);
    if (IsChecked(DlgCDiaBildChangeAllg2::CheckLocationReleased))
        values.SetField(EPictureField::LocationReleased,
                        IsChecked(DlgCDiaBildChangeAllg2::LocationReleasedYes) ? 1 : 0);
    if (IsChecked(DlgCDiaBildChangeAllg2::CheckFotograf))
        values.SetField(EPictureField::Creator, GetDlgItemText(DlgCDiaBildChangeAllg2::Photographer));
    if (IsChecked(DlgCDiaBildChangeAllg2::CheckCopyrightInfos))
        values.SetField(EPictureField::CopyrightInfo,
                        GetDlgItemText(DlgCDiaBildChangeAllg2::CopyrightInfo)
                            .left(PictureFields::Get(EPictureField::CopyrightInfo).textLimit));
    if (IsChecked(DlgCDiaBildChangeAllg2::CheckCopyrightURL))
        values.SetField(EPictureField::CopyrightUrl, GetDlgItemText(DlgCDiaBildChangeAllg2::CopyrightUrl));
}

}  // namespace zv
