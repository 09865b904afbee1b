/*
 * Collects camera and exposure values that overwrite the same fields in many pictures, passing on
 * the rows whose box is ticked. A table of object rows drives the filling of the combo boxes, the
 * "+" buttons and the collecting, while number and date rows are wired one by one. Validate has to
 * succeed before PutValues runs, because PutValues converts the texts without refusing anything.
 */
#include "CDiaBildChangeTech.h"

#include <QComboBox>
#include <QDate>
#include <utility>

#include "BulkChangeChecks.h"
#include "CDiaCalendar.h"
#include "DlgCDiaBildChangeTech.h"
#include "PictureFieldFormats.h"
#include "WinTypes.h"
#include "ZvText.h"

namespace zv {

namespace {

// Object fields: check box, combo box, "+" button, field.
struct CObjectRow {
    int check;
    int combo;
    int newButton;
    EPictureField field;
};

// OnInitDialog, OnCommand and PutValues all loop over this table, so a further object field needs
// one row here plus its three controls in the template. Example: with 1737 ticked, the data of
// combo 1472 is passed on as Camera.
constexpr CObjectRow kObjectRows[] = {
    {1737, 1472, 1757, EPictureField::Camera},
    {1738, 1473, 1756, EPictureField::Lens},
    {1740, 1743, 1755, EPictureField::ExposureProgram},
    {1742, 1479, 1754, EPictureField::ShutterTimeChoice},
    {1705, 1745, 1753, EPictureField::ExposureCorrection},
    {1707, 1480, 1752, EPictureField::Film},
    {1708, 1502, 1751, EPictureField::Flash},
    {1712, 1746, 1750, EPictureField::FlashCorrection},
    {1713, 1506, 1749, EPictureField::Filter},
    {1714, 1507, 1748, EPictureField::Tripod},
    {1716, 1508, 1747, EPictureField::Accessory},
};

}  // namespace

CDiaBildChangeTech::CDiaBildChangeTech(CSqliteDatabase& db, QWidget* parent)
    : CBulkChangePage(QString::fromLatin1(DlgCDiaBildChangeTech::kTemplate), db, parent) {}

bool CDiaBildChangeTech::OnInitDialog() {
    for (const CObjectRow& row : kObjectRows) {
        FillObjectCombo(row.combo, row.field);
        AddRow(row.check, {row.combo, row.newButton});
    }
    for (int edit : {1475, 1477, 1744, 1520, 1522}) LimitText(edit, 12);
    LimitText(DlgCDiaBildChangeTech::Iso, 10);
    AddRow(1739, {1475});
    AddRow(1741, {1477});
    AddRow(1704, {1744});
    AddRow(1706, {1520});
    AddRow(1709, {1521});
    // The date row has two controls, the text field 1522 and the calendar button 1760 that
    // OnCommand handles.
    AddRow(1586, {1522, 1760});
    AddRow(1587, {1668});
    // Called once, after the last row has been added.
    ConnectRows();
    return true;
}

void CDiaBildChangeTech::OnCommand(int id) {
    for (const CObjectRow& row : kObjectRows)
        if (id == row.newButton) NewObject(row.combo, row.field);
    if (id != 1760) return;
    const QString text = GetDlgItemText(DlgCDiaBildChangeTech::CreationDate).trimmed();
    int day = DayNumberOrUnset(text);
    // A text that yields no day number comes back below 0; the calendar then opens on today.
    if (day < 0) day = CDiaCalendar::DayNumberOf(QDate::currentDate());
    CDiaCalendar calendar(this);
    calendar.SetDayNumber(day);
    // Leaving the calendar without OK keeps the typed text.
    if (calendar.DoModal() != IDOK) return;
    SetDlgItemText(DlgCDiaBildChangeTech::CreationDate, FormatPictureDate(calendar.GetDayNumber()));
}

// Looks at ticked rows only and stops at the first bad one, naming the message and the field to
// Refuse.
bool CDiaBildChangeTech::Validate() {
    if (IsChecked(DlgCDiaBildChangeTech::CheckBrennweite)) {
        QString focal = GetDlgItemText(DlgCDiaBildChangeTech::FocalLength);
        const bool ok = IsPositiveWholeNumberText(focal);
        // Written back even before a refusal, so the field shows the text as the check left it and
        // PutValues reads that same text.
        SetDlgItemText(DlgCDiaBildChangeTech::FocalLength, focal);
        if (!ok) return Refuse(626, 1475);
    }
    const std::pair<int, int> decimals[] = {{1741, 1477}, {1704, 1744}, {1706, 1520}};
    for (const auto& [check, edit] : decimals) {
        if (IsChecked(check) && !IsPositiveDecimalText(GetDlgItemText(edit))) return Refuse(627, edit);
    }
    if (IsChecked(DlgCDiaBildChangeTech::CheckErzeugungsdatum)) {
        const QString date = GetDlgItemText(DlgCDiaBildChangeTech::CreationDate).trimmed();
        SetDlgItemText(DlgCDiaBildChangeTech::CreationDate, date);
        // An empty date passes: ticking the row and leaving the field blank is a permitted change.
        if (!IsDateTextOrEmpty(date)) return Refuse(841, 1522);
    }
    return true;
}

// An unticked row sets nothing in values, which keeps it apart from a row ticked with an empty
// choice.
void CDiaBildChangeTech::PutValues(CBildChangeValues& values) const {
    for (const CObjectRow& row : kObjectRows) {
        if (IsChecked(row.check)) values.SetField(row.field, ComboData(row.combo));
    }
    if (IsChecked(DlgCDiaBildChangeTech::CheckBrennweite))
        values.SetField(EPictureField::FocalLength, AtoI(GetDlgItemText(DlgCDiaBildChangeTech::FocalLength)));
    if (IsChecked(DlgCDiaBildChangeTech::CheckBlende))
        values.SetField(EPictureField::Aperture, AtoFShown(GetDlgItemText(DlgCDiaBildChangeTech::Aperture)));
    if (IsChecked(DlgCDiaBildChangeTech::CheckVerschlusszeitText))
        values.SetField(EPictureField::ShutterTime,
                        AtoFShown(GetDlgItemText(DlgCDiaBildChangeTech::ShutterText)));
    if (IsChecked(DlgCDiaBildChangeTech::CheckBelichtungskorText))
        values.SetField(EPictureField::Correction,
                        AtoFShown(GetDlgItemText(DlgCDiaBildChangeTech::ExposureCorrectionText)));
    if (IsChecked(DlgCDiaBildChangeTech::CheckISO))
        values.SetField(EPictureField::Iso, LeadingNumberOrUnset(GetDlgItemText(DlgCDiaBildChangeTech::Iso)));
    if (IsChecked(DlgCDiaBildChangeTech::CheckErzeugungsdatum))
        values.SetColumn(QStringLiteral("BI_DatumCr"),
                         DayNumberOrUnset(GetDlgItemText(DlgCDiaBildChangeTech::CreationDate)));
    // Two boxes work together: CheckNeu decides whether the column is changed at all, CheckJa
    // whether it becomes 1 or 0.
    if (IsChecked(DlgCDiaBildChangeTech::CheckNeu))
        values.SetColumn(QStringLiteral("BI_ImportNew"), IsChecked(DlgCDiaBildChangeTech::CheckJa) ? 1 : 0);
}

}  // namespace zv
