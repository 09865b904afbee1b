/*
 * Provides the values that concern the image file: its path, its medium, its pixel size and its
 * sales and processing data. Besides plain fields it sets two special changes, a replacement of
 * path prefixes and a change of medium that can copy or move the files. Validate checks only the
 * pixel sizes, and PutValues converts them afterwards, so the order of the two calls matters. A
 * medium created from this page is added to the combo at once and selected.
 */
#include "CDiaBildChangeDigital.h"

#include <QComboBox>
#include <QRadioButton>
#include <utility>

#include "BulkChangeChecks.h"
#include "BulkChangeLists.h"
#include "CDiaMedium.h"
#include "CSqliteDatabase.h"
#include "DlgCDiaBildChangeDigital.h"
#include "WinTypes.h"
#include "ZvText.h"

namespace zv {

CDiaBildChangeDigital::CDiaBildChangeDigital(CSqliteDatabase& db, QWidget* parent)
    : CBulkChangePage(QString::fromLatin1(DlgCDiaBildChangeDigital::kTemplate), db, parent) {}

bool CDiaBildChangeDigital::OnInitDialog() {
    BulkChangeLists::FillMediumCombo(m_db, Item<QComboBox>(DlgCDiaBildChangeDigital::Medium));
    FillObjectCombo(1575, EPictureField::Processing);
    FillObjectCombo(1096, EPictureField::AspectRatio);
    BulkChangeLists::FillNumberCombo(Item<QComboBox>(DlgCDiaBildChangeDigital::PriceClass));
    // Path prefixes: the search text and its replacement.
    LimitText(DlgCDiaBildChangeDigital::PathFind, EPictureField::ImageFile);
    LimitText(DlgCDiaBildChangeDigital::PathReplace, EPictureField::ImageFile);
    LimitText(DlgCDiaBildChangeDigital::Width, 10);
    LimitText(DlgCDiaBildChangeDigital::Height, 10);
    AddRow(1587, {1451, 1450});
    AddRow(1586, {1574, 1760, 1770, 1767, 1768, 1769});
    AddRow(1699, {1571});
    AddRow(1700, {1572});
    AddRow(1761, {1701});
    AddRow(1764, {1954});
    AddRow(1765, {1094});
    AddRow(1704, {1096, 1766});
    AddRow(1702, {1575, 1762});
    AddRow(1703, {1763});
    ConnectRows();
    // Preset so that a change of medium leaves the files alone until the user picks copying or
    // moving.
    CheckDlgButton(DlgCDiaBildChangeDigital::RadioKeineOperation, true);
    return true;
}

void CDiaBildChangeDigital::OnCommand(int id) {
    if (id == DlgCDiaBildChangeDigital::AddAspect) NewObject(1096, EPictureField::AspectRatio);
    if (id == DlgCDiaBildChangeDigital::AddWork) NewObject(1575, EPictureField::Processing);
    // The rest of the method deals only with a new medium; the two object buttons end here.
    if (id != DlgCDiaBildChangeDigital::AddMedium) return;
    // The new medium posts UM_RELOAD_MEDIA itself.
    CDiaMedium dialog(m_db.Path(), this);
    // If the dialog is cancelled, the combo keeps its entries and its selection.
    if (dialog.DoModal() != IDOK) return;
    auto* combo = Item<QComboBox>(DlgCDiaBildChangeDigital::Medium);
    // The entry is added without refilling the combo and reads like "Archive (D:/Photos)". Its
    // item data is the medium number, which PutValues hands to SetMedium.
    combo->addItem(QStringLiteral("%1 (%2)").arg(dialog.GetName(), dialog.GetPath()),
                   int(dialog.GetMediumNr()));
    // addItem appends, so the new medium is the last entry: after four existing ones it has index
    // 4.
    combo->setCurrentIndex(combo->count() - 1);
}

bool CDiaBildChangeDigital::Validate() {
    // Pairs of check box and edit for width and height; they have to agree with the rows 1699 and
    // 1700 in OnInitDialog.
    const std::pair<int, int> numbers[] = {{1699, 1571}, {1700, 1572}};
    for (const auto& [check, edit] : numbers) {
        // A row that is not checked is left out, because PutValues does not read its number
        // either.
        if (!IsChecked(check)) continue;
        QString text = GetDlgItemText(edit);
        const bool ok = IsPositiveWholeNumberText(text);
        // The text goes back into the edit before the result is looked at, so whatever the check
        // changed in it is visible even when the input is refused.
        SetDlgItemText(edit, text);
        if (!ok) return Refuse(626, edit);
    }
    return true;
}

// Any state other than copy or move counts as None, including the one where no radio button is
// ticked.
CBildChangeValues::EFileOperation CDiaBildChangeDigital::FileOperation() const {
    if (IsChecked(DlgCDiaBildChangeDigital::RadioKopieren)) return CBildChangeValues::EFileOperation::Copy;
    if (IsChecked(DlgCDiaBildChangeDigital::RadioVerschieben)) return CBildChangeValues::EFileOperation::Move;
    return CBildChangeValues::EFileOperation::None;
}

void CDiaBildChangeDigital::PutValues(CBildChangeValues& values) const {
    if (IsChecked(DlgCDiaBildChangeDigital::CheckBilddatei))
        values.SetPathPrefix(GetDlgItemText(DlgCDiaBildChangeDigital::PathFind),
                             GetDlgItemText(DlgCDiaBildChangeDigital::PathReplace));
    // The file operation travels with the medium. While this row is unchecked, a ticked copy or
    // move button has no effect.
    if (IsChecked(DlgCDiaBildChangeDigital::CheckBildmedium))
        values.SetMedium(ComboData(DlgCDiaBildChangeDigital::Medium), FileOperation());
    if (IsChecked(DlgCDiaBildChangeDigital::CheckBreite))
        values.SetField(EPictureField::PixelWidth, AtoI(GetDlgItemText(DlgCDiaBildChangeDigital::Width)));
    if (IsChecked(DlgCDiaBildChangeDigital::CheckHoehe))
        values.SetField(EPictureField::PixelHeight, AtoI(GetDlgItemText(DlgCDiaBildChangeDigital::Height)));
    // The row's check box selects the field and CheckJa gives its value, so a checked row without
    // CheckJa writes 0. The sale flag below follows the same pattern.
    if (IsChecked(DlgCDiaBildChangeDigital::CheckInOnlineDB))
        values.SetField(EPictureField::OnlineDatabase, IsChecked(DlgCDiaBildChangeDigital::CheckJa) ? 1 : 0);
    if (IsChecked(DlgCDiaBildChangeDigital::CheckVerkaufen))
        values.SetField(EPictureField::ForSale, IsChecked(DlgCDiaBildChangeDigital::ForSaleYes) ? 1 : 0);
    if (IsChecked(DlgCDiaBildChangeDigital::CheckPreisklasse))
        values.SetField(EPictureField::PriceClass, ComboData(DlgCDiaBildChangeDigital::PriceClass));
    if (IsChecked(DlgCDiaBildChangeDigital::CheckSeitenverhaeltnis))
        values.SetField(EPictureField::AspectRatio, ComboData(DlgCDiaBildChangeDigital::Aspect));
    if (IsChecked(DlgCDiaBildChangeDigital::CheckBearbeitung))
        values.SetField(EPictureField::Processing, ComboData(DlgCDiaBildChangeDigital::Work));
    if (IsChecked(DlgCDiaBildChangeDigital::CheckBearbeitungText)) {
        // Line breaks at the end are removed before the cut, so they do not take room from the
        // text; the length comes from the picture field table.
        values.SetField(EPictureField::ProcessingNote,
                        WithoutTrailingLineBreaks(GetDlgItemText(DlgCDiaBildChangeDigital::WorkText))
                            .left(PictureFields::Get(EPictureField::ProcessingNote).textLimit));
    }
}

}  // namespace zv
