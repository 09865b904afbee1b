#include "CDiaBildChangeAllg.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>

#include "BulkChangeChecks.h"
#include "BulkChangeLists.h"
#include "CAppData.h"
#include "CCtrlItem.h"
#include "CKeywordListPanel.h"
#include "CServices.h"
#include "CStringTable.h"
#include "PictureFieldFormats.h"
#include "WinTypes.h"

namespace zv {

CDiaBildChangeAllg::CDiaBildChangeAllg(CSqliteDatabase& db, QWidget* parent)
    : CBulkChangePage(QStringLiteral("CDiaBildChangeAllg"), db, parent) {
    if (CAppData* app = CAppData::Installed())
        m_showCountryState = app->GetOptionMisc().GetShowCountryState() != 0;
}

bool CDiaBildChangeAllg::OnInitDialog() {
    BulkChangeLists::FillFormatCombo(Item<QComboBox>(1458));
    BulkChangeLists::FillQualityCombo(Item<QComboBox>(1095));
    FillObjectCombo(1474, EPictureField::Original);
    FillObjectCombo(1906, EPictureField::Direction);
    m_keywords =
        new CKeywordListPanel(Item<QListWidget>(1715), Item<QListWidget>(1731), Item<QLineEdit>(1732), this);
    m_keywords->FillAll(m_db);
    LimitText(1450, 15);
    LimitText(1020, 12);
    // The page lets 30 characters through, more than the form's 20.
    LimitText(1021, 30);
    LimitText(1456, EPictureField::Place);
    LimitText(1457, EPictureField::Title);
    for (int edit : {1908, 1907, 1572}) LimitText(edit, 12);
    LimitText(1732, 50);

    AddRow(1697, {1450});
    AddRow(1698, {1020});
    AddRow(1699, {1021});
    AddRow(1718, {1456});
    AddRow(1586, m_showCountryState ? QList<int>{1905, 1904} : QList<int>{1904});
    AddRow(1587, {1457});
    AddRow(1717, {1580});
    AddRow(1720, {1458});
    AddRow(1721, {1095});
    AddRow(1722, {1474});
    AddRow(1928, {1906});
    AddRow(1929, {1908});
    AddRow(1930, {1907});
    AddRow(1700, {1572});
    AddRow(1736, {1732, 1715, 1731, 1733, 1097, 1100, 1868, 1866, 1867});
    ConnectRows();
    // New objects and keywords, and keywords from the keyword tree or another picture, need the catalog.
    for (int button : {1723, 1912, 1724, 1725, 1734, 1735, 1737}) EnableDlgItem(button, false);
    CheckDlgButton(1866, true);
    PrepareCountryAndState();

    return true;
}

void CDiaBildChangeAllg::PrepareCountryAndState() {
    auto* upper = Item<QComboBox>(1905);
    auto* lower = Item<QComboBox>(1904);
    FillObjectCombo(1905, EPictureField::Country);
    if (m_showCountryState) {
        SetDlgItemText(1586, QStringLiteral("Bundesstaat,\nLand"));
        lower->clear();
        connect(upper, &QComboBox::currentIndexChanged, this, [this, upper, lower] {
            BulkChangeLists::FillSubObjectCombo(m_db, lower, CCtrlItem::GetComboSelectedData(upper));
        });
        return;
    }
    SetDlgItemText(1586, LoadString(887));
    // The district follows the municipality: it is shown, never chosen.
    EnableDlgItem(1905, false);
    FillObjectCombo(1904, EPictureField::State);
    connect(lower, &QComboBox::currentIndexChanged, this, [this, upper, lower] {
        const int municipality = CCtrlItem::GetComboSelectedData(lower);
        CCtrlItem::SelectComboByData(
            upper, municipality < 0 ? -1 : BulkChangeLists::ObjectParent(m_db, municipality));
    });
}

void CDiaBildChangeAllg::OnCommand(int id) {
    switch (id) {
        case 1733:
            m_keywords->AddSelected();
            break;
        case 1097:
            m_keywords->RemoveSelected();
            break;
        case 1100:
            m_keywords->RemoveAll();
            break;
        default:
            break;
    }
}

QString CDiaBildChangeAllg::TrimmedText(int editId) {
    const QString text = GetDlgItemText(editId).trimmed();
    SetDlgItemText(editId, text);
    return text;
}

bool CDiaBildChangeAllg::Validate() {
    const QString date = TrimmedText(1450);
    const QString time = TrimmedText(1020);
    const QString x = TrimmedText(1907);
    const QString y = TrimmedText(1908);
    const QString height = TrimmedText(1572);
    if (IsChecked(1697) && !IsDateTextOrEmpty(date)) return Refuse(841, 1450);
    if (IsChecked(1698) && !IsTimeTextOrEmpty(time)) return Refuse(842, 1020);
    if (IsChecked(1930) && !IsDecimalTextOrEmpty(x)) return Refuse(884, 1907);
    if (IsChecked(1929) && !IsDecimalTextOrEmpty(y)) return Refuse(884, 1908);
    if (IsChecked(1700) && !IsDecimalTextOrEmpty(height)) return Refuse(342, 1572);
    return true;
}

void CDiaBildChangeAllg::PutValues(CBildChangeValues& values) const {
    if (IsChecked(1697)) values.SetField(EPictureField::Date, DayNumberOrUnset(GetDlgItemText(1450)));
    if (IsChecked(1698)) values.SetField(EPictureField::Time, SecondsOfDayOrUnset(GetDlgItemText(1020)));
    if (IsChecked(1699)) values.SetField(EPictureField::DateNote, GetDlgItemText(1021));
    if (IsChecked(1718)) values.SetField(EPictureField::Place, GetDlgItemText(1456));
    if (IsChecked(1586)) {
        values.SetField(EPictureField::Country, ComboData(1905));
        values.SetField(EPictureField::State, ComboData(1904));
    }
    if (IsChecked(1587)) values.SetField(EPictureField::Title, GetDlgItemText(1457));
    if (IsChecked(1717)) {
        values.SetField(EPictureField::Description, WithoutTrailingLineBreaks(GetDlgItemText(1580)));
    }
    if (IsChecked(1720)) values.SetField(EPictureField::Format, ComboData(1458));
    if (IsChecked(1721)) values.SetField(EPictureField::Quality, ComboData(1095));
    if (IsChecked(1722)) values.SetField(EPictureField::Original, ComboData(1474));
    if (IsChecked(1928)) values.SetField(EPictureField::Direction, ComboData(1906));
    if (IsChecked(1929)) values.SetField(EPictureField::CoordinateY, ParsePlaceValue(GetDlgItemText(1908)));
    if (IsChecked(1930)) values.SetField(EPictureField::CoordinateX, ParsePlaceValue(GetDlgItemText(1907)));
    if (IsChecked(1700)) values.SetField(EPictureField::PlaceHeight, ParsePlaceValue(GetDlgItemText(1572)));

    auto* chosen = Item<QListWidget>(1715);
    if (IsChecked(1736) && chosen->count() > 0) {
        QList<int> keywords;
        for (int row = 0; row < chosen->count(); ++row)
            keywords << chosen->item(row)->data(Qt::UserRole).toInt();
        values.SetKeywords(keywords, IsChecked(1867) ? CBildChangeValues::EKeywordOperation::Remove
                                                     : CBildChangeValues::EKeywordOperation::Add);
    }
}

}  // namespace zv
