/*
 * Edits the general data of one picture: place, texts, coordinates, fixed codes, linked objects
 * and keywords. FillLists loads the choices, LoadFromRecord and LoadKeywords show a picture, and
 * SaveToRecord and AssignedKeywords hand the edits back. Code that shows values holds a CFilling,
 * so the country and state handlers do not take its changes for user input. m_showCountryState
 * sets which of the two leads: with 1 the country narrows the list of states, with 0 the chosen
 * state determines the country.
 */
#include "CDiaPictDetAllg.h"

#include <QComboBox>
#include <QLineEdit>
#include <QListView>
#include <QListWidget>

#include "CDataField.h"
#include "CKeywordListPanel.h"
#include "COpString.h"
#include "CRecBild.h"
#include "CSqliteDatabase.h"
#include "CStringTable.h"
#include "DlgCDiaPictDetAllg.h"
#include "PictureKeywordChoice.h"
#include "UserMessages.h"
#include "WinTypes.h"
#include "WindowKinds.h"

namespace zv {

namespace {
// Looked up while static objects are initialised, so PictureFields::Get has to work before main
// starts.
const int kCountryObjects = PictureFields::Get(EPictureField::Country).objectType;
const int kStateObjects = PictureFields::Get(EPictureField::State).objectType;
const int kOriginalObjects = PictureFields::Get(EPictureField::Original).objectType;
const int kDirectionObjects = PictureFields::Get(EPictureField::Direction).objectType;

// The text is for display only; the code travels as item data, so selecting and saving do not
// depend on the position in the list.
void FillFixed(QComboBox* combo, EPictureField field) {
    combo->clear();
    for (const CFieldCode& entry : PictureFields::Codes(field))
        combo->addItem(LoadString(entry.textId), entry.code);
    combo->setCurrentIndex(0);
}

// Gives Take a plain function from text to number.
double TakePlaceValue(const QString& text) {
    return ParsePlaceValue(text);
}

}  // namespace

CDiaPictDetAllg::CDiaPictDetAllg(const QString& databasePath, int showCountryState, QWidget* parent)
    : CPictDetPage(QString::fromLatin1(DlgCDiaPictDetAllg::kTemplate), databasePath, 2, parent),
      m_showCountryState(showCountryState),
      m_keywords(new CKeywordListPanel(Item<QListWidget>(DlgCDiaPictDetAllg::PictureKeywords),
                                       Item<QListView>(DlgCDiaPictDetAllg::Keywords),
                                       Item<QLineEdit>(DlgCDiaPictDetAllg::KeywordFind), this)) {
    LimitText(DlgCDiaPictDetAllg::Place, EPictureField::Place);
    LimitText(DlgCDiaPictDetAllg::Title, EPictureField::Title);
    LimitText(DlgCDiaPictDetAllg::CoordY, 15);
    LimitText(DlgCDiaPictDetAllg::CoordX, 15);
    LimitText(DlgCDiaPictDetAllg::Height, 8);
    // Country and State are left out because their handlers below also adjust the other combo box
    // before they mark the page as modified.
    NotifyOnChange({DlgCDiaPictDetAllg::Place, DlgCDiaPictDetAllg::Title, DlgCDiaPictDetAllg::Description,
                    DlgCDiaPictDetAllg::CoordX, DlgCDiaPictDetAllg::CoordY, DlgCDiaPictDetAllg::Height,
                    DlgCDiaPictDetAllg::Format, DlgCDiaPictDetAllg::Quality, DlgCDiaPictDetAllg::Original,
                    DlgCDiaPictDetAllg::Direction});
    connect(m_keywords, &CKeywordListPanel::Changed, this, &CPictDetPage::SetModified);
    // Without the IsFilling test, showing a record would refill the states and mark the page as
    // modified.
    connect(Item<QComboBox>(DlgCDiaPictDetAllg::Country), &QComboBox::currentIndexChanged, this, [this] {
        if (!IsFilling()) CountryChanged();
    });
    connect(Item<QComboBox>(DlgCDiaPictDetAllg::State), &QComboBox::currentIndexChanged, this, [this] {
        if (!IsFilling()) StateChanged();
    });
}

// The constructor fetches Keywords as a QListView, so this id must get exactly that type; for
// other ids the page supplies no control of its own.
QWidget* CDiaPictDetAllg::CreateCustomControl(const CControlTemplate& control, QWidget* parent) {
    return control.id == DlgCDiaPictDetAllg::Keywords ? new QListView(parent) : nullptr;
}

void CDiaPictDetAllg::FillLists() {
    m_keywords->FillAll(Database());
    auto* format = Item<QComboBox>(DlgCDiaPictDetAllg::Format);
    FillFixed(format, EPictureField::Format);
    // Sorts by the displayed text; each code moves with its entry. The current entry moves as
    // well, so index 0 has to be selected again afterwards.
    format->model()->sort(0);
    format->setCurrentIndex(0);
    FillFixed(Item<QComboBox>(DlgCDiaPictDetAllg::Quality), EPictureField::Quality);
    FillObjectCombo(DlgCDiaPictDetAllg::Original, kOriginalObjects, false);
    FillObjectCombo(DlgCDiaPictDetAllg::Country, kCountryObjects);
    // The country combo must be filled before this point, because with 1 the list of states is
    // built from its current choice.
    if (m_showCountryState == 1) {
        FillStateCombo(ComboData(DlgCDiaPictDetAllg::Country));
    } else {
        FillObjectCombo(DlgCDiaPictDetAllg::State, kStateObjects);
    }
    FillObjectCombo(DlgCDiaPictDetAllg::Direction, kDirectionObjects);
}

// Replaces the list with the states whose parent is the given country and leaves the blank entry
// selected. A caller that wants to keep a state must select it again afterwards.
void CDiaPictDetAllg::FillStateCombo(int country) {
    auto* combo = Item<QComboBox>(DlgCDiaPictDetAllg::State);
    // Clearing and adding entries changes the current index, which would otherwise run
    // StateChanged and mark the page as modified.
    CFilling filling(*this);
    combo->clear();
    // Number 0 stands for no state; for a country without states this stays the only entry.
    combo->addItem(QString(), 0);
    // The rowid keeps states of equal name in a fixed order.
    CSqliteStatement select = Database().Prepare(
        QStringLiteral("SELECT OB_Name, OB_Nummer FROM Tbl_Objekt WHERE OB_Typ = ? AND OB_Parent = ? "
                       "ORDER BY OB_Name COLLATE ZVNOCASE, rowid"));
    select.BindInt(1, kStateObjects);
    select.BindInt(2, country);
    while (select.Step()) combo->addItem(select.ColumnText(0), select.ColumnInt(1));
    combo->setCurrentIndex(0);
}

// Acts only where the country leads. The refill drops the chosen state, since it may not belong to
// the new country, and does so silently, hence the explicit SetModified.
void CDiaPictDetAllg::CountryChanged() {
    if (m_showCountryState != 1) return;
    FillStateCombo(ComboData(DlgCDiaPictDetAllg::Country));
    SetModified();
}

void CDiaPictDetAllg::StateChanged() {
    if (m_showCountryState == 0) {
        CSqliteStatement select =
            Database().Prepare(QStringLiteral("SELECT OB_Parent FROM Tbl_Objekt WHERE OB_Nummer = ?"));
        select.BindInt(1, ComboData(DlgCDiaPictDetAllg::State));
        // A state with OB_Parent 12 selects country 12; a number without a row in the table, as
        // for the blank entry, gives -1.
        const int parent = select.Step() ? select.ColumnInt(0) : -1;
        // Keeps the country selection below from running CountryChanged.
        CFilling filling(*this);
        SelectComboByData(DlgCDiaPictDetAllg::Country, parent);
    }
    SetModified();
}

void CDiaPictDetAllg::LoadFromRecord(const CRecBild& record) {
    {
        // The block ends before ClearModified, so filling is over when the page is declared
        // unchanged.
        CFilling filling(*this);
        SelectComboByData(DlgCDiaPictDetAllg::Format, record.BI_Format);
        SelectComboByData(DlgCDiaPictDetAllg::Quality, record.BI_Quality);
        SelectComboByData(DlgCDiaPictDetAllg::Original, record.BI_TypOriginal);
        SelectComboByData(DlgCDiaPictDetAllg::Direction, record.BI_Direction);
        SelectComboByData(DlgCDiaPictDetAllg::Country, record.BI_Country);
        // Must stand between the two selections: the list needs the record's country, and a refill
        // after choosing the state would reset it to blank.
        if (m_showCountryState == 1) FillStateCombo(record.BI_Country);
        SelectComboByData(DlgCDiaPictDetAllg::State, record.BI_State);
        SetDlgItemText(DlgCDiaPictDetAllg::Place, record.BI_Ort2);
        SetDlgItemText(DlgCDiaPictDetAllg::Title, record.BI_Title);
        SetDlgItemText(DlgCDiaPictDetAllg::Description, record.BI_Beschreibung);
        const QString y = FormatCoordinate(record.BI_PlaceCoordY);
        const QString x = FormatCoordinate(record.BI_PlaceCoordX);
        const QString height = FormatPlaceHeight(record.BI_PlaceHeight);
        // Each helper gets the stored number and the text shown for it, and SaveToRecord later
        // asks it for the value of the current text. Number and text must therefore belong to the
        // same field.
        m_coordY.Show(record.BI_PlaceCoordY, y);
        m_coordX.Show(record.BI_PlaceCoordX, x);
        m_height.Show(record.BI_PlaceHeight, height);
        SetDlgItemText(DlgCDiaPictDetAllg::CoordY, y);
        SetDlgItemText(DlgCDiaPictDetAllg::CoordX, x);
        SetDlgItemText(DlgCDiaPictDetAllg::Height, height);
    }
    ClearModified();
}

// Only fills the record; writing it to the database is left to the caller, although the page
// counts as unmodified from here on. Keywords are not part of the record and are fetched through
// AssignedKeywords.
void CDiaPictDetAllg::SaveToRecord(CRecBild& record) {
    // The cast keeps 16 bits, so codes must lie between -32768 and 32767; this also holds for
    // quality and original.
    record.BI_Format = static_cast<qint16>(ComboData(DlgCDiaPictDetAllg::Format));
    record.BI_Quality = static_cast<qint16>(ComboData(DlgCDiaPictDetAllg::Quality));
    record.BI_TypOriginal = static_cast<qint16>(ComboData(DlgCDiaPictDetAllg::Original));
    record.BI_Direction = ComboData(DlgCDiaPictDetAllg::Direction);
    record.BI_Country = ComboData(DlgCDiaPictDetAllg::Country);
    record.BI_State = ComboData(DlgCDiaPictDetAllg::State);
    record.BI_Ort2 = GetDlgItemText(DlgCDiaPictDetAllg::Place);
    record.BI_Title = GetDlgItemText(DlgCDiaPictDetAllg::Title);
    record.BI_Beschreibung = Description();
    // Nothing is refused here; bad coordinates and heights have to be caught by Validate
    // beforehand.
    record.BI_PlaceCoordX = m_coordX.Take(GetDlgItemText(DlgCDiaPictDetAllg::CoordX), TakePlaceValue);
    record.BI_PlaceCoordY = m_coordY.Take(GetDlgItemText(DlgCDiaPictDetAllg::CoordY), TakePlaceValue);
    record.BI_PlaceHeight = m_height.Take(GetDlgItemText(DlgCDiaPictDetAllg::Height), TakePlaceValue);
    ClearModified();
}

// Line breaks at the end are cut, so the stored text can be shorter than the one in the field.
QString CDiaPictDetAllg::Description() const {
    QString description = MultiLineText(DlgCDiaPictDetAllg::Description);
    COpString::RemoveTrailingCrLf(description);
    return description;
}

bool CDiaPictDetAllg::Validate() {
    QString y = GetDlgItemText(DlgCDiaPictDetAllg::CoordY);
    QString x = GetDlgItemText(DlgCDiaPictDetAllg::CoordX);
    QString height = GetDlgItemText(DlgCDiaPictDetAllg::Height);
    // The three texts are passed as variables the check may correct, which is why they are
    // compared with the fields afterwards.
    const CFieldRefusal refusal = CheckGeneralPageValues(y, x, height);
    {
        CFilling filling(*this);
        // Corrected texts are shown even if a value is refused. Unchanged fields are skipped,
        // because setting a line edit's text moves the cursor and clears its undo history.
        if (y != GetDlgItemText(DlgCDiaPictDetAllg::CoordY)) SetDlgItemText(DlgCDiaPictDetAllg::CoordY, y);
        if (x != GetDlgItemText(DlgCDiaPictDetAllg::CoordX)) SetDlgItemText(DlgCDiaPictDetAllg::CoordX, x);
        if (height != GetDlgItemText(DlgCDiaPictDetAllg::Height))
            SetDlgItemText(DlgCDiaPictDetAllg::Height, height);
    }
    return refusal ? Refuse(refusal, MB_ICONINFORMATION) : true;
}

// Empties the fields chosen in the flags for the next new picture; all others keep their values as
// a starting point.
void CDiaPictDetAllg::ClearAfterNew(const CDataField& flags) {
    CFilling filling(*this);
    if (flags.GetDelOrt()) SetDlgItemText(DlgCDiaPictDetAllg::Place, QString());
    // The country goes only together with the state. With just GetDelCountry set, both stay, so a
    // kept state never loses its country.
    if (flags.GetDelCountry() && flags.GetDelState()) {
        SelectComboByData(DlgCDiaPictDetAllg::Country, 0);
        // Brings the list of states in line with the cleared country, as CountryChanged does not
        // run while filling.
        if (m_showCountryState == 1) FillStateCombo(0);
    }
    if (flags.GetDelState()) SelectComboByData(DlgCDiaPictDetAllg::State, 0);
    if (flags.GetDelTitle()) SetDlgItemText(DlgCDiaPictDetAllg::Title, QString());
    if (flags.GetDelBeschreibung()) SetDlgItemText(DlgCDiaPictDetAllg::Description, QString());
    // The fixed codes are reset with -1, the object lists with 0, the number that the list of
    // states uses for its blank entry.
    if (flags.GetDelFormat()) SelectComboByData(DlgCDiaPictDetAllg::Format, -1);
    if (flags.GetDelQualitaet()) SelectComboByData(DlgCDiaPictDetAllg::Quality, -1);
    if (flags.GetDelOriginal()) SelectComboByData(DlgCDiaPictDetAllg::Original, 0);
    if (flags.GetDelDirection()) SelectComboByData(DlgCDiaPictDetAllg::Direction, 0);
    if (flags.GetDelCoordX()) SetDlgItemText(DlgCDiaPictDetAllg::CoordX, QString());
    if (flags.GetDelCoordY()) SetDlgItemText(DlgCDiaPictDetAllg::CoordY, QString());
    if (flags.GetDelHeightPlace()) SetDlgItemText(DlgCDiaPictDetAllg::Height, QString());
    if (flags.GetDelStichwort()) m_keywords->ClearAssigned();
}

void CDiaPictDetAllg::EnableControls(bool enable) {
    EnableItems(
        {DlgCDiaPictDetAllg::Place, DlgCDiaPictDetAllg::State, DlgCDiaPictDetAllg::StateObjects,
         DlgCDiaPictDetAllg::Title, DlgCDiaPictDetAllg::Description, DlgCDiaPictDetAllg::Format,
         DlgCDiaPictDetAllg::Quality, DlgCDiaPictDetAllg::Original, DlgCDiaPictDetAllg::OriginalObjects,
         DlgCDiaPictDetAllg::Direction, DlgCDiaPictDetAllg::DirectionObjects, DlgCDiaPictDetAllg::CoordY,
         DlgCDiaPictDetAllg::CoordX, DlgCDiaPictDetAllg::Height, DlgCDiaPictDetAllg::KeywordAdd,
         DlgCDiaPictDetAllg::KeywordRemove, DlgCDiaPictDetAllg::KeywordRemoveAll, DlgCDiaPictDetAllg::ButtonH,
         DlgCDiaPictDetAllg::ButtonB},
        enable);
    m_keywords->SetEnabled(enable);
    // "+" and "..." open the keyword window: enabled once it exists.
    const bool keywordWindow =
        SendToMainFrame(UM_QUERY_WINDOW_AVAILABLE, static_cast<int>(WindowKind::Keyword)) != 0;
    // The window is queried on each call, so EnableControls has to run again for these buttons to
    // follow its appearance.
    EnableItems({DlgCDiaPictDetAllg::KeywordNew, DlgCDiaPictDetAllg::KeywordShow}, enable && keywordWindow);
    // Where the country does not lead, it cannot be edited directly, even on an enabled page.
    EnableItems({DlgCDiaPictDetAllg::Country, DlgCDiaPictDetAllg::CountryObjects},
                enable && m_showCountryState == 1);
}

// Rebuilds the object lists after changes to the objects. The selected numbers are remembered
// first and selected again after the refill, so a renamed object stays chosen; the CFilling keeps
// this from counting as an edit.
void CDiaPictDetAllg::ReloadLists() {
    CFilling filling(*this);
    const int original = ComboData(DlgCDiaPictDetAllg::Original);
    const int direction = ComboData(DlgCDiaPictDetAllg::Direction);
    const int country = ComboData(DlgCDiaPictDetAllg::Country);
    const int state = ComboData(DlgCDiaPictDetAllg::State);
    FillObjectCombo(DlgCDiaPictDetAllg::Original, kOriginalObjects, false);
    FillObjectCombo(DlgCDiaPictDetAllg::Direction, kDirectionObjects);
    if (m_showCountryState == 1) {
        FillObjectCombo(DlgCDiaPictDetAllg::Country, kCountryObjects);
        SelectComboByData(DlgCDiaPictDetAllg::Country, country);
        // Uses the country the combo box now shows rather than the remembered one, so the states
        // fit it even if the old country could not be selected again.
        FillStateCombo(ComboData(DlgCDiaPictDetAllg::Country));
        SelectComboByData(DlgCDiaPictDetAllg::State, state);
    } else {
        FillObjectCombo(DlgCDiaPictDetAllg::State, kStateObjects);
        SelectComboByData(DlgCDiaPictDetAllg::State, state);
        FillObjectCombo(DlgCDiaPictDetAllg::Country, kCountryObjects);
        SelectComboByData(DlgCDiaPictDetAllg::Country, country);
    }
    SelectComboByData(DlgCDiaPictDetAllg::Original, original);
    SelectComboByData(DlgCDiaPictDetAllg::Direction, direction);
}

void CDiaPictDetAllg::LoadKeywords(int pictureNr) {
    CFilling filling(*this);
    m_keywords->LoadAssigned(Database(), pictureNr);
}

std::vector<qint32> CDiaPictDetAllg::AssignedKeywords() const {
    std::vector<qint32> numbers;
    // A keyword without a number yet (below 0) has no row to link to.
    for (const auto& keyword : m_keywords->Assigned()) {
        // Of the numbers 17 and -1 only 17 is returned; 0 would pass as well.
        if (keyword.second >= 0) numbers.push_back(keyword.second);
    }
    return numbers;
}

void CDiaPictDetAllg::OnKeywordAdded(const QString& name, int number) {
    // The request made with KeywordNew holds for one keyword: the flag is copied and cleared
    // first, so the next keyword added is assigned to the picture and later ones only join the
    // list.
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

// An empty choice changes nothing, not even with alwaysModified. Replacing counts as a change even
// if no keywords follow.
void CDiaPictDetAllg::TakeKeywords(const std::optional<CKeywordChoice>& choice, bool alwaysModified) {
    if (!choice) return;
    bool added = false;
    if (choice->replace) {
        m_keywords->ClearAssigned();
        added = true;
    }
    // AddAssigned stands left of the || on purpose: the other way round, the first keyword added
    // would stop the calls for all that follow.
    for (const auto& [name, number] : choice->keywords)
        added = m_keywords->AddAssigned(name, number) || added;
    // alwaysModified marks the page even if each chosen keyword was already assigned.
    if (added || alwaysModified) SetModified();
}

void CDiaPictDetAllg::OnCommand(int id) {
    switch (id) {
        case DlgCDiaPictDetAllg::KeywordAdd:
            m_keywords->AddSelected();
            break;
        case DlgCDiaPictDetAllg::KeywordRemove:
            m_keywords->RemoveSelected();
            break;
        case DlgCDiaPictDetAllg::KeywordRemoveAll:
            m_keywords->RemoveAll();
            break;
        case DlgCDiaPictDetAllg::KeywordNew:
            // Set before the message goes out, so the flag is already up if OnKeywordAdded is
            // called before SendToMainFrame returns.
            m_newKeywordPending = true;
            SendToMainFrame(UM_NEW_KEYWORD, 0);
            break;
        case DlgCDiaPictDetAllg::KeywordShow:
            SendToMainFrame(UM_SHOW_KEYWORD, m_keywords->ShownKeyword());
            break;
        case DlgCDiaPictDetAllg::StateObjects:
            OpenObjectWindow(kStateObjects, DlgCDiaPictDetAllg::State);
            break;
        case DlgCDiaPictDetAllg::CountryObjects:
            OpenObjectWindow(kCountryObjects, DlgCDiaPictDetAllg::Country);
            break;
        case DlgCDiaPictDetAllg::OriginalObjects:
            OpenObjectWindow(kOriginalObjects, DlgCDiaPictDetAllg::Original);
            break;
        case DlgCDiaPictDetAllg::DirectionObjects:
            OpenObjectWindow(kDirectionObjects, DlgCDiaPictDetAllg::Direction);
            break;
        // Both buttons share TakeKeywords; the id picks the chooser, and only the tree choice
        // marks the page in any case.
        case DlgCDiaPictDetAllg::ButtonH:
        case DlgCDiaPictDetAllg::ButtonB:
            TakeKeywords(id == DlgCDiaPictDetAllg::ButtonH ? ChooseTreeKeywords(Database(), this)
                                                           : ChoosePictureKeywords(Database(), this),
                         id == DlgCDiaPictDetAllg::ButtonH);
            break;
        default:
            break;
    }
}

}  // namespace zv
