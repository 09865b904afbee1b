/*
 * Edits one search criterion: the members preset by the setters fill the controls, and OnOK writes
 * the controls back into them. The field type drives the rest: OnTypeChanged and OnTypeFilter set
 * m_type, then switch between value list and edit field and refill the lists that depend on it.
 * m_filling is raised while code fills or selects in a list, so that the currentRowChanged
 * handlers leave the members alone. Typed values must pass CheckValue before the dialog closes;
 * list values are the numbers stored with the entries.
 */
#include "CDiaSearchProfDetail.h"

#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>

#include "CConnectionRegistry.h"
#include "CCtrlItem.h"
#include "CDiaCalendar.h"
#include "CServices.h"
#include "CSettingsStore.h"
#include "CSqliteDatabase.h"
#include "CSqliteStatement.h"
#include "CStringTable.h"
#include "DlgCDiaSearchProfDetail.h"
#include "HelpTopic.h"
#include "ListQuickFind.h"
#include "SearchFieldTypes.h"
#include "SearchValues.h"
#include "StringIds.h"
#include "T_ODate.h"
#include "T_OTime.h"
#include "WinTypes.h"

namespace zv {

namespace {

namespace D = DlgCDiaSearchProfDetail;

constexpr int kHelpTopic = 33;
constexpr int kDefaultType = kSearchTypeKeyword;
constexpr int kDefaultRelation = 2;
constexpr int kPriceClasses = 10;
const QString kSection = QStringLiteral("Misc");
const QString kTypeKey = QStringLiteral("PSearchType");
const QString kRelationKey = QStringLiteral("PSearchReal");

// The list owns the new item, so clear() also frees it; data is the number that RowData reads
// back.
void AddItem(QListWidget* list, const QString& text, int data) {
    auto* item = new QListWidgetItem(text);
    item->setData(CCtrlItem::kDataRole, data);
    list->addItem(item);
}

// Selects the entry with that text, or the first entry when none has it (or text is empty).
void SelectTextOrFirst(QListWidget* list, const QString& text) {
    const QList<QListWidgetItem*> found = list->findItems(text, Qt::MatchExactly);
    QListWidgetItem* item = !text.isEmpty() && !found.isEmpty() ? found.first() : list->item(0);
    if (item) list->setCurrentItem(item);
}

// The data of the list's row; -1 for no row.
int RowData(const QListWidget* list, int row) {
    const QListWidgetItem* item = row >= 0 ? list->item(row) : nullptr;
    return item ? item->data(CCtrlItem::kDataRole).toInt() : -1;
}

std::optional<ESearchKind> KindOf(int type) {
    const CSearchFieldType* field = SearchFieldType(type);
    return field ? std::optional<ESearchKind>(field->kind) : std::nullopt;
}

}  // namespace

// settings is kept by reference and written in OnOK, so the store must outlive the dialog.
CDiaSearchProfDetail::CDiaSearchProfDetail(const QString& databasePath, CSettingsStore& settings,
                                           std::optional<int> showCountryState, QWidget* parent)
    : CDialogBase(QString::fromLatin1(D::kTemplate), parent),
      m_databasePath(databasePath),
      m_settings(settings),
      m_showCountryState(showCountryState) {}

QListWidget* CDiaSearchProfDetail::List(int id) const {
    return Item<QListWidget>(id);
}

bool CDiaSearchProfDetail::OnInitDialog() {
    // A negative type or relation asks for the one remembered in the settings. m_relation starts
    // as 1, so the remembered relation is used only after SetRelation was given a negative value.
    if (m_type < 0) m_type = m_settings.GetInt(kSection, kTypeKey, kDefaultType);
    if (m_relation < 0) m_relation = m_settings.GetInt(kSection, kRelationKey, kDefaultRelation);
    // FillTypeList comes first because it may replace m_type, on which the operations, the values
    // and the visible controls depend.
    m_filling = true;
    FillTypeList();
    FillOperationList();
    FillRelationList();
    FillValueList();
    ShowControlsForType();
    SetDlgItemText(D::Value, m_text);
    m_filling = false;

    // A mouse press sends currentRowChanged before the selection follows: read the row given.
    connect(List(D::Types), &QListWidget::currentRowChanged, this, [this](int row) {
        if (!m_filling) OnTypeChanged(row);
    });
    connect(List(D::Values), &QListWidget::currentRowChanged, this, [this](int row) {
        if (!m_filling) m_number = RowData(List(D::Values), row);
    });
    connect(Item<QLineEdit>(D::TypeFilter), &QLineEdit::textEdited, this,
            &CDiaSearchProfDetail::OnTypeFilter);
    connect(Item<QLineEdit>(D::ValueFilter), &QLineEdit::textEdited, this,
            &CDiaSearchProfDetail::OnValueFilter);
    connect(Item<QPushButton>(D::Calendar), &QPushButton::clicked, this, &CDiaSearchProfDetail::OnCalendar);
    return true;
}

void CDiaSearchProfDetail::FillTypeList() {
    QListWidget* list = List(D::Types);
    list->clear();
    for (int type = 0; type < kSearchFieldTypeCount; ++type)
        AddItem(list, SearchFieldTypeName(type, m_showCountryState), type);
    // OnOK stores -1 as the remembered type when none was selected; it falls back to the default
    // here.
    if (m_type < 0 || !CCtrlItem::ListBoxHasData(list, m_type)) m_type = kDefaultType;
    CCtrlItem::SelectListBoxByData(list, m_type);
}

void CDiaSearchProfDetail::FillOperationList() {
    QListWidget* list = List(D::Operations);
    // The old state is restored at the end instead of cleared, because OnInitDialog calls this
    // with the flag already up.
    const bool filling = m_filling;
    m_filling = true;
    list->clear();
    if (OffersAllOperations(m_type)) {
        for (int operation = 0; operation < 6; ++operation)
            AddItem(list, LoadString(Str::SearchOpEqual + operation), operation);
    } else {
        // These types offer equality alone, so an earlier operation such as 4 is dropped to 0.
        AddItem(list, LoadString(Str::SearchOpEqual), 0);
        m_operation = 0;
    }
    if (m_operation >= 0 && CCtrlItem::ListBoxHasData(list, m_operation))
        CCtrlItem::SelectListBoxByData(list, m_operation);
    else
        list->setCurrentRow(0);
    m_filling = filling;
}

void CDiaSearchProfDetail::FillRelationList() {
    QListWidget* list = List(D::Relations);
    list->clear();
    AddItem(list, LoadString(Str::SearchRelationOr), 1);
    AddItem(list, LoadString(Str::SearchRelationAnd), 2);
    CCtrlItem::SelectListBoxByData(list, m_relation);
}

// Rebuilds the value list for m_type and selects the entry for m_number. m_filling keeps the
// change handler from overwriting m_number while rows come and go, so it can still be matched at
// the end. Kinds marked byData are matched by stored number, the others by text. Typed kinds leave
// the list empty.
void CDiaSearchProfDetail::FillValueList() {
    QListWidget* list = List(D::Values);
    const bool filling = m_filling;
    m_filling = true;
    list->clear();
    const CSearchFieldType* field = SearchFieldType(m_type);
    const auto db = CConnectionRegistry::ForPath(m_databasePath);
    const auto fill = [&](const QString& sql) {
        CSqliteStatement select = db->Prepare(sql);
        while (select.Step()) AddItem(list, select.ColumnText(0), select.ColumnInt(1));
    };
    QString select;
    bool byData = false;
    switch (field ? field->kind : ESearchKind::Text) {
        case ESearchKind::Object: {
            AddItem(list, LoadString(Str::SearchNoAssignment), 0);
            CSqliteStatement objects = db->Prepare(QStringLiteral(
                "SELECT OB_Name, OB_Nummer FROM Tbl_Objekt WHERE OB_Typ = ? AND OB_Nummer <> 0"));
            objects.BindInt(1, field->objectType);
            while (objects.Step()) {
                AddItem(list, objects.ColumnText(0), objects.ColumnInt(1));
                // The name is kept for SelectTextOrFirst; a nonzero number that matches no object
                // leaves it empty, which selects the first row.
                if (objects.ColumnInt(1) == m_number) select = objects.ColumnText(0);
            }
            if (m_number == 0) select = LoadString(Str::SearchNoAssignment);
            break;
        }
        case ESearchKind::Format: {
            const int ids[] = {Str::FormatPortrait, Str::FormatSquare, Str::FormatLandscape,
                               Str::FormatPanorama};
            for (int n = 0; n < 4; ++n) AddItem(list, LoadString(ids[n]), n);
            byData = true;
            break;
        }
        case ESearchKind::Quality:
            for (int n = 0; n < 5; ++n) AddItem(list, LoadString(Str::QualityExcellent + n), n);
            byData = true;
            break;
        case ESearchKind::Keyword:
            fill(QStringLiteral("SELECT ST_Name, ST_Nummer FROM Tbl_Stichwort"));
            byData = true;
            break;
        case ESearchKind::Medium:
            fill(QStringLiteral("SELECT ME_Name, ME_Nr FROM Tbl_Medium"));
            byData = true;
            break;
        case ESearchKind::YesNo:
            AddItem(list, LoadString(Str::TextYes), 0);
            AddItem(list, LoadString(Str::TextNo), 1);
            // Yes is stored as 0 and No as 1; any number other than 1, such as -1, shows Yes.
            select = LoadString(m_number == 1 ? Str::TextNo : Str::TextYes);
            break;
        case ESearchKind::PriceClass:
            for (int n = 1; n <= kPriceClasses; ++n)
                AddItem(list, QStringLiteral("%1").arg(n, 2, 10, QLatin1Char('0')), n);
            // Padded like the entries, so 7 becomes "07" and finds its row, while 0 becomes "00",
            // matches none and selects the first row.
            select = QStringLiteral("%1").arg(m_number, 2, 10, QLatin1Char('0'));
            break;
        default:
            break;
    }
    if (byData)
        CCtrlItem::SelectListBoxByData(list, m_number);
    else if (list->count() > 0)
        SelectTextOrFirst(list, select);
    m_filling = filling;
}

// A list kind gets the value list and its filter, a typed kind the edit field; without a known
// type the value list stays visible but disabled, as are operations and relations. OnOK relies on
// the enabled state of the value list to know where the value comes from.
void CDiaSearchProfDetail::ShowControlsForType() {
    const std::optional<ESearchKind> kind = KindOf(m_type);
    const bool list = kind && IsListKind(*kind);
    const bool typed = kind && !list;
    EnableDlgItem(D::Operations, typed && *kind != ESearchKind::Text);
    ShowDlgItem(D::Values, !typed);
    EnableDlgItem(D::Values, list);
    ShowDlgItem(D::Value, typed);
    EnableDlgItem(D::Value, typed);
    EnableDlgItem(D::Relations, kind.has_value());
    if (kind) {
        ShowDlgItem(D::ValueFilter, list);
        EnableDlgItem(D::ValueFilter, list);
    }
    ShowDlgItem(D::Calendar, kind == ESearchKind::Date);
}

// A typed kind starts with an empty edit field, since text entered for another type need not fit
// it; a list kind gets its own values.
void CDiaSearchProfDetail::OnTypeChanged(int row) {
    m_type = RowData(List(D::Types), row);
    ShowControlsForType();
    const std::optional<ESearchKind> kind = KindOf(m_type);
    if (kind && !IsListKind(*kind))
        SetDlgItemText(D::Value, QString());
    else if (kind)
        FillValueList();
    FillOperationList();
}

// Selects a type from the filter text. The row handler is muted meanwhile and the result is read
// once the selection has settled; no match sets m_type to -1. If the type stays the same, the
// early return keeps the chosen value and operation while more letters are typed.
void CDiaSearchProfDetail::OnTypeFilter(const QString& text) {
    QListWidget* list = List(D::Types);
    const int before = m_type;
    m_filling = true;
    SelectListEntryByPrefix(list, text);
    m_filling = false;
    m_type = list->selectedItems().isEmpty() ? -1 : CCtrlItem::GetListBoxSelectedData(list);
    if (m_type < 0) list->clearSelection();
    if (m_type == before) return;
    ShowControlsForType();
    FillValueList();
    FillOperationList();
}

void CDiaSearchProfDetail::OnValueFilter(const QString& text) {
    QListWidget* list = List(D::Values);
    m_filling = true;
    SelectListEntryByPrefix(list, text);
    m_filling = false;
    m_number = list->selectedItems().isEmpty() ? -1 : CCtrlItem::GetListBoxSelectedData(list);
}

void CDiaSearchProfDetail::OnCalendar() {
    CDiaCalendar calendar(this);
    T_ODate date;
    // Parse returns 0 for a valid date, so the calendar opens on the day already typed.
    if (date.Parse(GetDlgItemText(D::Value), 0) == 0) calendar.SetDayNumber(date.GetDayNumber());
    if (calendar.DoModal() != IDOK) return;
    date.SetDayNumber(calendar.GetDayNumber());
    QString text;
    date.Format(text, 0);
    SetDlgItemText(D::Value, text);
}

// Needs a known type, as the kind is read without a test; OnOK calls it only for m_type >= 0.
// Unchecked kinds accept any text, even an empty one. Whole numbers are trimmed in place, so " 12
// " is stored as "12".
int CDiaSearchProfDetail::CheckValue(QString& text) const {
    const ESearchKind kind = *KindOf(m_type);
    if (!IsCheckedValueKind(kind)) return 0;
    if (text.isEmpty()) return Str::MsgInputRequired;
    switch (kind) {
        case ESearchKind::Integer:
            text = text.trimmed();
            return ParseSearchInteger(text) ? 0 : Str::MsgWholeNumber;
        case ESearchKind::Decimal:
        case ESearchKind::Area:
            return ParseSearchDecimal(text) ? 0 : Str::MsgDecimal;
        case ESearchKind::Date: {
            T_ODate date;
            return date.Parse(text, 0) == 0 ? 0 : Str::MsgDateExpected;
        }
        case ESearchKind::Time: {
            T_OTime time;
            return time.Parse(text, 0) == 0 ? 0 : Str::MsgTimeExpected;
        }
        default:
            return 0;
    }
}

// With no type selected, operation, number and text keep their values and only the relation is
// read. A typed value that fails its check leaves the dialog open before anything reaches the
// settings.
void CDiaSearchProfDetail::OnOK() {
    if (m_type >= 0) {
        m_operation = CCtrlItem::GetListBoxSelectedData(List(D::Operations));
        if (GetDlgItem(D::Values)->isEnabled()) {
            m_number = List(D::Values)->selectedItems().isEmpty()
                           ? -1
                           : CCtrlItem::GetListBoxSelectedData(List(D::Values));
        } else {
            QString text = GetDlgItemText(D::Value);
            if (const int message = CheckValue(text)) {
                ZvMessageBox(this, LoadString(message), LoadString(Str::CaptionInformation),
                             MB_OK | MB_ICONWARNING);
                GotoDlgCtrl(D::Value);
                return;
            }
            m_text = text;
        }
    }
    m_relation = CCtrlItem::GetListBoxSelectedData(List(D::Relations));
    m_settings.PutInt(kSection, kTypeKey, m_type);
    m_settings.PutInt(kSection, kRelationKey, m_relation);
    EndDialog(IDOK);
}

void CDiaSearchProfDetail::OnHelpKey() {
    SendHelpTopic(kHelpTopic);
}

}  // namespace zv
