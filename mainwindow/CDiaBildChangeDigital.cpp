#include "CDiaBildChangeDigital.h"

#include <QComboBox>
#include <QRadioButton>
#include <utility>

#include "BulkChangeChecks.h"
#include "BulkChangeLists.h"
#include "ZvText.h"

namespace zv {

namespace {
constexpr int kMaxText = 255;
}

CDiaBildChangeDigital::CDiaBildChangeDigital(CSqliteDatabase& db, QWidget* parent)
    : CBulkChangePage(QStringLiteral("CDiaBildChangeDigital"), db, parent) {}

bool CDiaBildChangeDigital::OnInitDialog() {
    BulkChangeLists::FillMediumCombo(m_db, Item<QComboBox>(1574));
    BulkChangeLists::FillObjectCombo(m_db, Item<QComboBox>(1575), 15, true);
    BulkChangeLists::FillObjectCombo(m_db, Item<QComboBox>(1096), 21, true);
    BulkChangeLists::FillNumberCombo(Item<QComboBox>(1094));
    LimitText(1451, kMaxText);
    LimitText(1450, kMaxText);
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
    if (IsChecked(1699)) values.SetColumn(QStringLiteral("BI_DigiPixBreite"), AtoI(GetDlgItemText(1571)));
    if (IsChecked(1700)) values.SetColumn(QStringLiteral("BI_DigiPixHoehe"), AtoI(GetDlgItemText(1572)));
    if (IsChecked(1761)) values.SetColumn(QStringLiteral("BI_DigiOnlineDB"), IsChecked(1701) ? 1 : 0);
    if (IsChecked(1764)) values.SetColumn(QStringLiteral("BI_DigiShop"), IsChecked(1954) ? 1 : 0);
    if (IsChecked(1765)) values.SetColumn(QStringLiteral("BI_Preisklasse"), ComboData(1094));
    if (IsChecked(1704)) values.SetColumn(QStringLiteral("BI_Zubehoer2"), ComboData(1096));
    if (IsChecked(1702)) values.SetColumn(QStringLiteral("BI_DigiWork"), ComboData(1575));
    if (IsChecked(1703)) {
        values.SetColumn(QStringLiteral("BI_WorkNote"),
                         WithoutTrailingLineBreaks(GetDlgItemText(1763)).left(kMaxText));
    }
}

}  // namespace zv
