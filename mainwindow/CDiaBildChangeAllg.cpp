/*
 * Collects the descriptive values and the keywords for the bulk change, each behind a check box
 * that decides whether it is written. OnInitDialog fills the lists and ties each check box to its
 * controls through AddRow; Validate trims and checks the typed texts, and PutValues then reads the
 * same controls again, so it has to run after Validate. The two place combos work in one of two
 * modes fixed by m_showCountryState: either the upper one determines what the lower one offers, or
 * the lower one determines what the upper one shows. Keywords gather in a list on the page and
 * reach the pictures only through PutValues.
 */
#include "CDiaBildChangeAllg.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QListView>
#include <QListWidget>

#include "BulkChangeChecks.h"
#include "BulkChangeLists.h"
#include "CAppData.h"
#include "CCtrlItem.h"
#include "CKeywordListPanel.h"
#include "CServices.h"
#include "CStringTable.h"
#include "DlgCDiaBildChangeAllg.h"
#include "PictureFieldFormats.h"
#include "PictureKeywordChoice.h"
#include "StringIds.h"
#include "WinTypes.h"

namespace zv {

// The option is read once here, so a later change of it does not affect an open page. Without an
// installed CAppData the default of the member stays, which is the country and state mode.
CDiaBildChangeAllg::CDiaBildChangeAllg(CSqliteDatabase& db, QWidget* parent)
    : CBulkChangePage(QString::fromLatin1(DlgCDiaBildChangeAllg::kTemplate), db, parent) {
    if (CAppData* app = CAppData::Installed())
        m_showCountryState = app->GetOptionMisc().GetShowCountryState() != 0;
}

QWidget* CDiaBildChangeAllg::CreateCustomControl(const CControlTemplate& control, QWidget* parent) {
    return control.id == DlgCDiaBildChangeAllg::Keywords ? new QListView(parent) : nullptr;
}

bool CDiaBildChangeAllg::OnInitDialog() {
    BulkChangeLists::FillFormatCombo(Item<QComboBox>(DlgCDiaBildChangeAllg::Format));
    BulkChangeLists::FillQualityCombo(Item<QComboBox>(DlgCDiaBildChangeAllg::Quality));
    FillObjectCombo(1474, EPictureField::Original);
    FillObjectCombo(1906, EPictureField::Direction);
    // Until this point m_keywords is null, so OnCommand and TakeKeywords need an initialised page.
    // The panel works directly on the controls passed to it.
    m_keywords = new CKeywordListPanel(Item<QListWidget>(DlgCDiaBildChangeAllg::PictureKeywords),
                                       Item<QListView>(DlgCDiaBildChangeAllg::Keywords),
                                       Item<QLineEdit>(DlgCDiaBildChangeAllg::KeywordFind), this);
    m_keywords->FillAll(m_db);
    LimitText(DlgCDiaBildChangeAllg::Date, 15);
    LimitText(DlgCDiaBildChangeAllg::Time, 12);
    // The page lets 30 characters through, more than the form's 20.
    LimitText(DlgCDiaBildChangeAllg::DateNote, 30);
    LimitText(DlgCDiaBildChangeAllg::Place, EPictureField::Place);
    LimitText(DlgCDiaBildChangeAllg::Title, EPictureField::Title);
    // Both coordinates and the height take 12 characters: -123.4567890 just fits.
    for (int edit : {1908, 1907, 1572}) LimitText(edit, 12);
    LimitText(DlgCDiaBildChangeAllg::KeywordFind, 50);

    AddRow(1697, {1450});
    AddRow(1698, {1020});
    AddRow(1699, {1021});
    AddRow(1718, {1456});
    // In municipality mode the row leaves out 1905 and 1725. Both are disabled below and have to
    // stay so whatever the row's check box says.
    AddRow(1586, m_showCountryState ? QList<int>{1905, 1904, 1725, 1724} : QList<int>{1904, 1724});
    AddRow(1587, {1457});
    AddRow(1717, {1580});
    AddRow(1720, {1458});
    AddRow(1721, {1095});
    AddRow(1722, {1474, 1723});
    AddRow(1928, {1906, 1912});
    AddRow(1929, {1908});
    AddRow(1930, {1907});
    AddRow(1700, {1572});
    AddRow(1736, {1732, 1715, 1731, 1733, 1097, 1735, 1737, 1100, 1734, 1868, 1866, 1867});
    ConnectRows();
    // The district is shown, never chosen, when the places are municipalities.
    if (!m_showCountryState) EnableDlgItem(1725, false);
    // Adding is the preset. PutValues asks only for the remove button and takes everything else as
    // adding.
    CheckDlgButton(DlgCDiaBildChangeAllg::RadioHinzufuegen, true);
    PrepareCountryAndState();

    return true;
}

// Both modes use the same two combos but link them in opposite directions. With countries, a
// choice in the upper combo refills the lower one. With municipalities, the lower combo holds the
// full list and a choice there selects the matching entry in the upper one.
void CDiaBildChangeAllg::PrepareCountryAndState() {
    auto* upper = Item<QComboBox>(DlgCDiaBildChangeAllg::Country);
    auto* lower = Item<QComboBox>(DlgCDiaBildChangeAllg::State);
    FillObjectCombo(1905, EPictureField::Country);
    if (m_showCountryState) {
        SetDlgItemText(DlgCDiaBildChangeAllg::CheckBundesstaatLand, QStringLiteral("Bundesstaat,\nLand"));
        // The state list stays empty until a country is chosen. The country combo was filled
        // before the connection below exists, so filling it does not trigger a refill here.
        lower->clear();
        connect(upper, &QComboBox::currentIndexChanged, this, [this, upper, lower] {
            BulkChangeLists::FillSubObjectCombo(m_db, lower, CCtrlItem::GetComboSelectedData(upper));
        });
        return;
    }
    SetDlgItemText(DlgCDiaBildChangeAllg::CheckBundesstaatLand, LoadString(Str::LabelCommunity));
    // The district follows the municipality: it is shown, never chosen.
    EnableDlgItem(DlgCDiaBildChangeAllg::Country, false);
    // Filled before the connection is made, so that filling does not start a parent lookup in the
    // database.
    FillObjectCombo(1904, EPictureField::State);
    connect(lower, &QComboBox::currentIndexChanged, this, [this, upper, lower] {
        const int municipality = CCtrlItem::GetComboSelectedData(lower);
        // A municipality 57 with parent 12 selects the district entry whose data is 12. A negative
        // number means that nothing is selected; the district is then deselected with -1 and the
        // database is not asked. The disabled combo can still be set by code, and PutValues reads
        // its data like that of the lower one.
        CCtrlItem::SelectComboByData(
            upper, municipality < 0 ? -1 : BulkChangeLists::ObjectParent(m_db, municipality));
    });
}

// Without a choice the list stays as it is. With replace set the list is cleared first, so a
// replacing choice without keywords leaves it empty; otherwise the new keywords join those already
// there.
void CDiaBildChangeAllg::TakeKeywords(const std::optional<CKeywordChoice>& choice) {
    if (!choice) return;
    if (choice->replace) m_keywords->ClearAssigned();
    for (const auto& [name, number] : choice->keywords) m_keywords->AddAssigned(name, number);
}

// The keyword buttons for adding and removing change only the list on the page. The pictures are
// not touched before OK is confirmed, when PutValues reads that list.
void CDiaBildChangeAllg::OnCommand(int id) {
    switch (id) {
        case DlgCDiaBildChangeAllg::KeywordAdd:
            m_keywords->AddSelected();
            break;
        case DlgCDiaBildChangeAllg::KeywordRemove:
            m_keywords->RemoveSelected();
            break;
        case DlgCDiaBildChangeAllg::KeywordRemoveAll:
            m_keywords->RemoveAll();
            break;
        case DlgCDiaBildChangeAllg::AddOriginal:
            NewObject(1474, EPictureField::Original);
            break;
        case DlgCDiaBildChangeAllg::AddDirection:
            NewObject(1906, EPictureField::Direction);
            break;
        case DlgCDiaBildChangeAllg::AddState:
            NewObject(1904, EPictureField::State);
            break;
        case DlgCDiaBildChangeAllg::AddCountry:
            NewObject(1905, EPictureField::Country);
            break;
        case DlgCDiaBildChangeAllg::ButtonH:
            TakeKeywords(ChooseTreeKeywords(m_db, this));
            break;
        case DlgCDiaBildChangeAllg::ButtonB:
            TakeKeywords(ChoosePictureKeywords(m_db, this));
            break;
        case DlgCDiaBildChangeAllg::KeywordNew:
            if (const auto keyword = CreateKeyword(m_db, this))
                m_keywords->OnKeywordAdded(keyword->first, keyword->second, true);
            break;
        default:
            break;
    }
}

// The trimmed text is written back because PutValues reads the edit again and does not trim: "
// 12:30 " has to stand there as "12:30".
QString CDiaBildChangeAllg::TrimmedText(int editId) {
    QString text = GetDlgItemText(editId).trimmed();
    SetDlgItemText(editId, text);
    return text;
}

// All five texts are trimmed, even those of unchecked rows, but only checked rows can refuse. A
// wrong date in an unchecked row thus does not block OK, as PutValues skips it too. The first
// refusal ends the check, and the dialog brings this page to the front.
bool CDiaBildChangeAllg::Validate() {
    const QString date = TrimmedText(1450);
    const QString time = TrimmedText(1020);
    const QString x = TrimmedText(1907);
    const QString y = TrimmedText(1908);
    const QString height = TrimmedText(1572);
    if (IsChecked(DlgCDiaBildChangeAllg::CheckDatum) && !IsDateTextOrEmpty(date)) return Refuse(841, 1450);
    if (IsChecked(DlgCDiaBildChangeAllg::CheckZeit) && !IsTimeTextOrEmpty(time)) return Refuse(842, 1020);
    if (IsChecked(DlgCDiaBildChangeAllg::CheckKoordinateX) && !IsDecimalTextOrEmpty(x))
        return Refuse(884, 1907);
    if (IsChecked(DlgCDiaBildChangeAllg::CheckKoordinateY) && !IsDecimalTextOrEmpty(y))
        return Refuse(884, 1908);
    if (IsChecked(DlgCDiaBildChangeAllg::CheckHoeheUeM) && !IsDecimalTextOrEmpty(height))
        return Refuse(342, 1572);
    return true;
}

// An unchecked row sets nothing in values, which is different from a checked row with an empty
// field: that one is passed on as a value. The conversions of date, time and numbers count on
// texts that Validate has accepted.
void CDiaBildChangeAllg::PutValues(CBildChangeValues& values) const {
    if (IsChecked(DlgCDiaBildChangeAllg::CheckDatum))
        values.SetField(EPictureField::Date, DayNumberOrUnset(GetDlgItemText(DlgCDiaBildChangeAllg::Date)));
    if (IsChecked(DlgCDiaBildChangeAllg::CheckZeit))
        values.SetField(EPictureField::Time,
                        SecondsOfDayOrUnset(GetDlgItemText(DlgCDiaBildChangeAllg::Time)));
    if (IsChecked(DlgCDiaBildChangeAllg::CheckZusatz))
        values.SetField(EPictureField::DateNote, GetDlgItemText(DlgCDiaBildChangeAllg::DateNote));
    if (IsChecked(DlgCDiaBildChangeAllg::CheckOrt))
        values.SetField(EPictureField::Place, GetDlgItemText(DlgCDiaBildChangeAllg::Place));
    if (IsChecked(DlgCDiaBildChangeAllg::CheckBundesstaatLand)) {
        // One check box covers both combos, and both are always set together. A picture therefore
        // does not keep its old state beside a new country.
        values.SetField(EPictureField::Country, ComboData(DlgCDiaBildChangeAllg::Country));
        values.SetField(EPictureField::State, ComboData(DlgCDiaBildChangeAllg::State));
    }
    if (IsChecked(DlgCDiaBildChangeAllg::CheckTitelObjekt))
        values.SetField(EPictureField::Title, GetDlgItemText(DlgCDiaBildChangeAllg::Title));
    if (IsChecked(DlgCDiaBildChangeAllg::CheckBeschreibung)) {
        values.SetField(EPictureField::Description,
                        WithoutTrailingLineBreaks(GetDlgItemText(DlgCDiaBildChangeAllg::Description)));
    }
    if (IsChecked(DlgCDiaBildChangeAllg::CheckFormat))
        values.SetField(EPictureField::Format, ComboData(DlgCDiaBildChangeAllg::Format));
    if (IsChecked(DlgCDiaBildChangeAllg::CheckQualitaet))
        values.SetField(EPictureField::Quality, ComboData(DlgCDiaBildChangeAllg::Quality));
    if (IsChecked(DlgCDiaBildChangeAllg::CheckOriginal))
        values.SetField(EPictureField::Original, ComboData(DlgCDiaBildChangeAllg::Original));
    if (IsChecked(DlgCDiaBildChangeAllg::CheckRichtung))
        values.SetField(EPictureField::Direction, ComboData(DlgCDiaBildChangeAllg::Direction));
    if (IsChecked(DlgCDiaBildChangeAllg::CheckKoordinateY))
        values.SetField(EPictureField::CoordinateY,
                        ParsePlaceValue(GetDlgItemText(DlgCDiaBildChangeAllg::CoordY)));
    if (IsChecked(DlgCDiaBildChangeAllg::CheckKoordinateX))
        values.SetField(EPictureField::CoordinateX,
                        ParsePlaceValue(GetDlgItemText(DlgCDiaBildChangeAllg::CoordX)));
    if (IsChecked(DlgCDiaBildChangeAllg::CheckHoeheUeM))
        values.SetField(EPictureField::PlaceHeight,
                        ParsePlaceValue(GetDlgItemText(DlgCDiaBildChangeAllg::Height)));

    auto* chosen = Item<QListWidget>(DlgCDiaBildChangeAllg::PictureKeywords);
    // With the row checked but no keyword in the list, SetKeywords is not called at all, whichever
    // radio button is chosen.
    if (IsChecked(DlgCDiaBildChangeAllg::CheckStichworte) && chosen->count() > 0) {
        QList<int> keywords;
        // The number of the keyword is stored with each list item under Qt::UserRole; the run
        // needs the numbers, not the shown names.
        for (int row = 0; row < chosen->count(); ++row)
            keywords << chosen->item(row)->data(Qt::UserRole).toInt();
        values.SetKeywords(keywords, IsChecked(DlgCDiaBildChangeAllg::RadioEntfernen)
                                         ? CBildChangeValues::EKeywordOperation::Remove
                                         : CBildChangeValues::EKeywordOperation::Add);
    }
}

}  // namespace zv
