#include "CDiaBildChangeDigital.h"

#include <QComboBox>
#include <QRadioButton>
#include <utility>

#include "BulkChangeChecks.h"
#include "BulkChangeLists.h"
#include "ZvText.h"

namespace zv {

CDiaBildChangeDigital::CDiaBildChangeDigital(CSqliteDatabase& db, QWidget* parent)
    : CBulkChangePage(QStringLiteral("CDiaBildChangeDigital"), db, parent) {}

bool CDiaBildChangeDigital::OnInitDialog() {
    BulkChangeLists::FillMediumCombo(m_db, Item<QComboBox>(1574));
    FillObjectCombo(1575, EPictureField::Processing);
    FillObjectCombo(1096, EPictureField::AspectRatio);
    BulkChangeLists::FillNumberCombo(Item<QComboBox>(1094));
    // Path prefixes: the search text and its replacement.
    LimitText(1451, EPictureField::ImageFile);
    LimitText(1450, EPictureField::ImageFile);
    LimitText(1571, 10);
    LimitText(1572, 10);
    AddRow(1587, {1451, 1450});
    AddRow(1586, {1574, 1770, 1767, 1768, 1769});
    AddRow(1699, {1571});
    AddRow(1700, {1572});
    AddRow(1761, {1701});
    AddRow(1764, {1954});
    AddRow(1765, {1094});
    AddRow(1704, {1096});
    AddRow(1702, {1575});
    AddRow(1703, {1763});
    ConnectRows();
    // New media and objects need the dialogs of the catalog.
    for (int button : {1760, 1766, 1762}) EnableDlgItem(button, false);
    CheckDlgButton(1767, true);
    return true;
}

bool CDiaBildChangeDigital::Validate() {
    const std::pair<int, int> numbers[] = {{1699, 1571}, {1700, 1572}};
    for (const auto& [check, edit] : numbers) {
        if (!IsChecked(check)) continue;
        QString text = GetDlgItemText(edit);
        const bool ok = IsPositiveWholeNumberText(text);
        SetDlgItemText(edit, text);
        if (!ok) return Refuse(626, edit);
    }
    return true;
}

CBildChangeValues::EFileOperation CDiaBildChangeDigital::FileOperation() const {
    if (IsChecked(1768)) return CBildChangeValues::EFileOperation::Copy;
    if (IsChecked(1769)) return CBildChangeValues::EFileOperation::Move;
    return CBildChangeValues::EFileOperation::None;
}

void CDiaBildChangeDigital::PutValues(CBildChangeValues& values) const {
    if (IsChecked(1587)) values.SetPathPrefix(GetDlgItemText(1451), GetDlgItemText(1450));
    if (IsChecked(1586)) values.SetMedium(ComboData(1574), FileOperation());
    if (IsChecked(1699)) values.SetField(EPictureField::PixelWidth, AtoI(GetDlgItemText(1571)));
    if (IsChecked(1700)) values.SetField(EPictureField::PixelHeight, AtoI(GetDlgItemText(1572)));
    if (IsChecked(1761)) values.SetField(EPictureField::OnlineDatabase, IsChecked(1701) ? 1 : 0);
    if (IsChecked(1764)) values.SetField(EPictureField::ForSale, IsChecked(1954) ? 1 : 0);
    if (IsChecked(1765)) values.SetField(EPictureField::PriceClass, ComboData(1094));
    if (IsChecked(1704)) values.SetField(EPictureField::AspectRatio, ComboData(1096));
    if (IsChecked(1702)) values.SetField(EPictureField::Processing, ComboData(1575));
    if (IsChecked(1703)) {
        values.SetField(EPictureField::ProcessingNote,
                        WithoutTrailingLineBreaks(GetDlgItemText(1763))
                            .left(PictureFields::Get(EPictureField::ProcessingNote).textLimit));
    }
}

}  // namespace zv
