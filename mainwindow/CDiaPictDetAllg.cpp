#include "CDiaPictDetAllg.h"

#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>

#include "CDataField.h"
#include "CKeywordListPanel.h"
#include "COpString.h"
#include "CRecBild.h"
#include "CSqliteDatabase.h"
#include "CStringTable.h"
#include "UserMessages.h"
#include "WinTypes.h"

namespace zv {

namespace {
constexpr int kPlace = 1456;
constexpr int kState = 1904;
constexpr int kCountry = 1905;
constexpr int kTitle = 1450;
constexpr int kDescription = 1457;
constexpr int kFormat = 1458;
constexpr int kQuality = 1095;
constexpr int kOriginal = 1474;
constexpr int kDirection = 1906;
constexpr int kCoordY = 1908;
constexpr int kCoordX = 1907;
constexpr int kHeight = 1572;
const int kCountryObjects = PictureFields::Get(EPictureField::Country).objectType;
const int kStateObjects = PictureFields::Get(EPictureField::State).objectType;
const int kOriginalObjects = PictureFields::Get(EPictureField::Original).objectType;
const int kDirectionObjects = PictureFields::Get(EPictureField::Direction).objectType;

void FillFixed(QComboBox* combo, EPictureField field) {
    combo->clear();
    for (const CFieldCode& entry : PictureFields::Codes(field))
        combo->addItem(LoadString(entry.textId), entry.code);
    combo->setCurrentIndex(0);
}

double TakePlaceValue(const QString& text) {
    return ParsePlaceValue(text);
}

}  // namespace

CDiaPictDetAllg::CDiaPictDetAllg(const QString& databasePath, int showCountryState, QWidget* parent)
    : CPictDetPage(QStringLiteral("CDiaPictDetAllg"), databasePath, 2, parent),
      m_showCountryState(showCountryState),
      m_keywords(new CKeywordListPanel(Item<QListWidget>(1715), Item<QListWidget>(1910),
                                       Item<QLineEdit>(1582), this)) {
    LimitText(kPlace, EPictureField::Place);
    LimitText(kTitle, EPictureField::Title);
    LimitText(kCoordY, 15);
    LimitText(kCoordX, 15);
    LimitText(kHeight, 8);
    NotifyOnChange(
        {kPlace, kTitle, kDescription, kCoordX, kCoordY, kHeight, kFormat, kQuality, kOriginal, kDirection});
    connect(m_keywords, &CKeywordListPanel::Changed, this, &CPictDetPage::SetModified);
    connect(Item<QComboBox>(kCountry), &QComboBox::currentIndexChanged, this, [this] {
        if (!IsFilling()) CountryChanged();
    });
    connect(Item<QComboBox>(kState), &QComboBox::currentIndexChanged, this, [this] {
        if (!IsFilling()) StateChanged();
    });
}

void CDiaPictDetAllg::FillLists() {
    m_keywords->FillAll(Database());
    auto* format = Item<QComboBox>(kFormat);
    FillFixed(format, EPictureField::Format);
    format->model()->sort(0);
    format->setCurrentIndex(0);
    FillFixed(Item<QComboBox>(kQuality), EPictureField::Quality);
    FillObjectCombo(kOriginal, kOriginalObjects, false);
    FillObjectCombo(kCountry, kCountryObjects);
    if (m_showCountryState == 1) {
        FillStateCombo(ComboData(kCountry));
    } else {
        FillObjectCombo(kState, kStateObjects);
    }
    FillObjectCombo(kDirection, kDirectionObjects);
}

void CDiaPictDetAllg::FillStateCombo(int country) {
    auto* combo = Item<QComboBox>(kState);
    CFilling filling(*this);
    combo->clear();
    combo->addItem(QString(), 0);
    CSqliteStatement select = Database().Prepare(
        QStringLiteral("SELECT OB_Name, OB_Nummer FROM Tbl_Objekt WHERE OB_Typ = ? AND OB_Parent = ? "
                       "ORDER BY OB_Name COLLATE ZVNOCASE, rowid"));
    select.BindInt(1, kStateObjects);
    select.BindInt(2, country);
    while (select.Step()) combo->addItem(select.ColumnText(0), select.ColumnInt(1));
    combo->setCurrentIndex(0);
}

void CDiaPictDetAllg::CountryChanged() {
    if (m_showCountryState != 1) return;
    FillStateCombo(ComboData(kCountry));
    SetModified();
}

void CDiaPictDetAllg::StateChanged() {
    if (m_showCountryState == 0) {
        CSqliteStatement select =
            Database().Prepare(QStringLiteral("SELECT OB_Parent FROM Tbl_Objekt WHERE OB_Nummer = ?"));
        select.BindInt(1, ComboData(kState));
        const int parent = select.Step() ? select.ColumnInt(0) : -1;
        CFilling filling(*this);
        SelectComboByData(kCountry, parent);
    }
    SetModified();
}

void CDiaPictDetAllg::LoadFromRecord(const CRecBild& record) {
    {
        CFilling filling(*this);
        SelectComboByData(kFormat, record.BI_Format);
        SelectComboByData(kQuality, record.BI_Quality);
        SelectComboByData(kOriginal, record.BI_TypOriginal);
        SelectComboByData(kDirection, record.BI_Direction);
        SelectComboByData(kCountry, record.BI_Country);
        if (m_showCountryState == 1) FillStateCombo(record.BI_Country);
        SelectComboByData(kState, record.BI_State);
        SetDlgItemText(kPlace, record.BI_Ort2);
        SetDlgItemText(kTitle, record.BI_Title);
        SetDlgItemText(kDescription, record.BI_Beschreibung);
        const QString y = FormatCoordinate(record.BI_PlaceCoordY);
        const QString x = FormatCoordinate(record.BI_PlaceCoordX);
        const QString height = FormatPlaceHeight(record.BI_PlaceHeight);
        m_coordY.Show(record.BI_PlaceCoordY, y);
        m_coordX.Show(record.BI_PlaceCoordX, x);
        m_height.Show(record.BI_PlaceHeight, height);
        SetDlgItemText(kCoordY, y);
        SetDlgItemText(kCoordX, x);
        SetDlgItemText(kHeight, height);
    }
    ClearModified();
}

void CDiaPictDetAllg::SaveToRecord(CRecBild& record) {
    record.BI_Format = static_cast<qint16>(ComboData(kFormat));
    record.BI_Quality = static_cast<qint16>(ComboData(kQuality));
    record.BI_TypOriginal = static_cast<qint16>(ComboData(kOriginal));
    record.BI_Direction = ComboData(kDirection);
    record.BI_Country = ComboData(kCountry);
    record.BI_State = ComboData(kState);
    record.BI_Ort2 = GetDlgItemText(kPlace);
    record.BI_Title = GetDlgItemText(kTitle);
    record.BI_Beschreibung = Description();
    record.BI_PlaceCoordX = m_coordX.Take(GetDlgItemText(kCoordX), TakePlaceValue);
    record.BI_PlaceCoordY = m_coordY.Take(GetDlgItemText(kCoordY), TakePlaceValue);
    record.BI_PlaceHeight = m_height.Take(GetDlgItemText(kHeight), TakePlaceValue);
    ClearModified();
}

QString CDiaPictDetAllg::Description() const {
    QString description = MultiLineText(kDescription);
    COpString::RemoveTrailingCrLf(description);
    return description;
}

bool CDiaPictDetAllg::Validate() {
    QString y = GetDlgItemText(kCoordY);
    QString x = GetDlgItemText(kCoordX);
    QString height = GetDlgItemText(kHeight);
    const CFieldRefusal refusal = CheckGeneralPageValues(y, x, height);
    {
        CFilling filling(*this);
        if (y != GetDlgItemText(kCoordY)) SetDlgItemText(kCoordY, y);
        if (x != GetDlgItemText(kCoordX)) SetDlgItemText(kCoordX, x);
        if (height != GetDlgItemText(kHeight)) SetDlgItemText(kHeight, height);
    }
    return refusal ? Refuse(refusal, MB_ICONINFORMATION) : true;
}

void CDiaPictDetAllg::ClearAfterNew(const CDataField& flags) {
    CFilling filling(*this);
    if (flags.GetDelOrt()) SetDlgItemText(kPlace, QString());
    if (flags.GetDelCountry() && flags.GetDelState()) {
        SelectComboByData(kCountry, 0);
        if (m_showCountryState == 1) FillStateCombo(0);
    }
    if (flags.GetDelState()) SelectComboByData(kState, 0);
    if (flags.GetDelTitle()) SetDlgItemText(kTitle, QString());
    if (flags.GetDelBeschreibung()) SetDlgItemText(kDescription, QString());
    if (flags.GetDelFormat()) SelectComboByData(kFormat, -1);
    if (flags.GetDelQualitaet()) SelectComboByData(kQuality, -1);
    if (flags.GetDelOriginal()) SelectComboByData(kOriginal, 0);
    if (flags.GetDelDirection()) SelectComboByData(kDirection, 0);
    if (flags.GetDelCoordX()) SetDlgItemText(kCoordX, QString());
    if (flags.GetDelCoordY()) SetDlgItemText(kCoordY, QString());
    if (flags.GetDelHeightPlace()) SetDlgItemText(kHeight, QString());
    if (flags.GetDelStichwort()) m_keywords->ClearAssigned();
}

void CDiaPictDetAllg::EnableControls(bool enable) {
    EnableItems({kPlace, kState, 1724, kTitle, kDescription, kFormat, kQuality, kOriginal, 1723, kDirection,
                 1912, kCoordY, kCoordX, kHeight, 1576, 1578, 1579, 1734, 1914},
                enable);
    // "< H" and "< B" open the keyword dialogs of the catalog, which do not exist yet.
    EnableItems({1911, 1098}, false);
    m_keywords->SetEnabled(enable);
    EnableItems({kCountry, 1725}, enable && m_showCountryState == 1);
}

void CDiaPictDetAllg::ReloadLists() {
    CFilling filling(*this);
    const int original = ComboData(kOriginal);
    const int direction = ComboData(kDirection);
    const int country = ComboData(kCountry);
    const int state = ComboData(kState);
    FillObjectCombo(kOriginal, kOriginalObjects, false);
    FillObjectCombo(kDirection, kDirectionObjects);
    if (m_showCountryState == 1) {
        FillObjectCombo(kCountry, kCountryObjects);
        SelectComboByData(kCountry, country);
        FillStateCombo(ComboData(kCountry));
        SelectComboByData(kState, state);
    } else {
        FillObjectCombo(kState, kStateObjects);
        SelectComboByData(kState, state);
        FillObjectCombo(kCountry, kCountryObjects);
        SelectComboByData(kCountry, country);
    }
    SelectComboByData(kOriginal, original);
    SelectComboByData(kDirection, direction);
}

void CDiaPictDetAllg::LoadKeywords(int pictureNr) {
    CFilling filling(*this);
    m_keywords->LoadAssigned(Database(), pictureNr);
}

void CDiaPictDetAllg::SaveKeywords(int pictureNr) {
    m_keywords->SaveAssigned(Database(), pictureNr);
}

void CDiaPictDetAllg::OnKeywordAdded(const QString& name, int number) {
    const bool assign = m_newKeywordPending;
    m_newKeywordPending = false;
    m_keywords->OnKeywordAdded(name, number, assign);
}

void CDiaPictDetAllg::OnKeywordRenamed(const QString& oldName, const QString& newName) {
    m_keywords->OnKeywordRenamed(oldName, newName);
}

void CDiaPictDetAllg::OnKeywordRemoved(const QString& name) {
    m_keywords->OnKeywordRemoved(name);
}

void CDiaPictDetAllg::OnCommand(int id) {
    switch (id) {
        case 1576:
            m_keywords->AddSelected();
            break;
        case 1578:
            m_keywords->RemoveSelected();
            break;
        case 1579:
            m_keywords->RemoveAll();
            break;
        case 1734:
            m_newKeywordPending = true;
            SendToMainFrame(UM_NEW_KEYWORD, 0);
            break;
        case 1914:
            SendToMainFrame(UM_SHOW_KEYWORD, m_keywords->ShownKeyword());
            break;
        case 1724:
            OpenObjectWindow(kStateObjects, kState);
            break;
        case 1725:
            OpenObjectWindow(kCountryObjects, kCountry);
            break;
        case 1723:
            OpenObjectWindow(kOriginalObjects, kOriginal);
            break;
        case 1912:
            OpenObjectWindow(kDirectionObjects, kDirection);
            break;
        default:
            // "< H" and "< B" open the keyword dialogs of the catalog when they exist.
            break;
    }
}

}  // namespace zv
