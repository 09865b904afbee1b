/*
 * Edits the fields of one template line in a list that serves as the working copy. SetLine must
 * come first, because it finds the line number that loading and saving both use. Opening the
 * dialog copies the stored fields into rows, and the actions then change those rows only. OK reads
 * the rows from top to bottom and passes them on as the line's complete set of fields, so the row
 * order is the field order.
 */
#include "CDiaReportLine.h"

#include <QTreeWidget>
#include <algorithm>

#include "CCtrlItem.h"
#include "CDiaReportField.h"
#include "CFieldName.h"
#include "COpReportTemplate.h"
#include "CRecReport.h"
#include "CStringTable.h"
#include "DlgCDiaReportLine.h"
#include "HelpTopic.h"
#include "ReportDialogs.h"
#include "StringIds.h"
#include "WinTypes.h"

namespace zv {

namespace {

constexpr int kHelpTopic = 25;
constexpr int kDigitalImage = 255;

// The digital image type is named by the string table, the others by CFieldName. OnInitDialog of
// CDiaReportField makes the same split, so a type reads alike in both places.
QString FieldTypeName(int type) {
    return type == kDigitalImage ? LoadString(Str::FieldDigitalImage)
                                 : CFieldName().GetName(static_cast<std::uint32_t>(type));
}

}  // namespace

CDiaReportLine::CDiaReportLine(const QString& databasePath, QWidget* parent)
    : CDialogBase(QString::fromLatin1(DlgCDiaReportLine::kTemplate), parent), m_databasePath(databasePath) {}

void CDiaReportLine::SetLine(qint16 report, const QString& lineName) {
    m_report = report;
    m_lineName = lineName;
    // The number is looked up once and kept. OnOK takes a negative one to mean that there is no
    // line to save to.
    m_line = COpReportTemplate(m_databasePath).LineNumber(report, lineName);
}

QTreeWidget* CDiaReportLine::List() const {
    return Item<QTreeWidget>(DlgCDiaReportLine::Fields);
}

bool CDiaReportLine::OnInitDialog() {
    CRecReport reports(m_databasePath);
    reports.Open();
    if (reports.SeekNr(m_report)) SetDlgItemText(DlgCDiaReportLine::TemplateName, reports.RPT_Name);
    SetDlgItemText(DlgCDiaReportLine::LineName, m_lineName);
    QTreeWidget* list = List();
    list->setHeaderLabels({LoadString(Str::ColumnDataField), LoadString(Str::ColumnFieldWidth),
                           LoadString(Str::ColumnFieldTitle)});
    for (const CReportFieldRow& row : COpReportTemplate(m_databasePath).LineFields(m_report, m_line)) {
        // Giving the list as parent appends the item and makes the list its owner. SetRow then
        // fills it by its index, which is now the last one.
        new QTreeWidgetItem(list);
        SetRow(list->topLevelItemCount() - 1, row.type, row.width, row.title);
    }
    FitColumns();
    connect(list, &QTreeWidget::itemDoubleClicked, this, [this] { OnEdit(); });
    return true;
}

void CDiaReportLine::SetRow(int row, int type, int width, const QString& title) {
    QTreeWidgetItem* item = List()->topLevelItem(row);
    item->setText(0, FieldTypeName(type));
    item->setText(1, QString::number(width));
    item->setText(2, title);
    // The first column shows the type's name, so the number is kept as item data for OnEdit and
    // OnOK to read back.
    item->setData(0, CCtrlItem::kDataRole, type);
    FitColumns();
}

void CDiaReportLine::FitColumns() {
    QTreeWidget* list = List();
    // The field names and the width column's title are wider than fixed columns; the title fills the rest.
    const int minimum[] = {150, 50};
    // Each column takes the width of its contents but not less than its minimum: in the first one,
    // contents 120 wide give 150 and contents 180 wide give 180.
    for (int column : {0, 1}) {
        list->resizeColumnToContents(column);
        list->setColumnWidth(column, std::max(list->columnWidth(column), minimum[column]));
    }
}

int CDiaReportLine::SelectedOrWarn() {
    const int row = CCtrlItem::GetListCtrlSelectedIndex(List());
    if (row < 0) ReportMessage(this, LoadString(Str::MsgSelectField), MB_ICONWARNING);
    return row;
}

void CDiaReportLine::OnCommand(int id) {
    switch (id) {
        case DlgCDiaReportLine::New:
            OnNew();
            break;
        case DlgCDiaReportLine::Edit:
            OnEdit();
            break;
        case DlgCDiaReportLine::Up:
            OnMove(-1);
            break;
        case DlgCDiaReportLine::Down:
            OnMove(1);
            break;
        case DlgCDiaReportLine::Delete:
            OnDelete();
            break;
        default:
            break;
    }
}

void CDiaReportLine::OnNew() {
    CDiaReportField field(this);
    // The row is created after OK, so a cancelled dialog leaves no empty row behind.
    if (field.DoModal() != IDOK) return;
    QTreeWidget* list = List();
    new QTreeWidgetItem(list);
    const int row = list->topLevelItemCount() - 1;
    SetRow(row, field.GetFieldType(), field.GetWidth(), field.GetTitle());
    CCtrlItem::SelectListCtrlItem(list, row);
}

void CDiaReportLine::OnEdit() {
    const int row = SelectedOrWarn();
    if (row < 0) return;
    const QTreeWidgetItem* item = List()->topLevelItem(row);
    CDiaReportField field(this);
    field.SetFieldType(CCtrlItem::ItemData(item));
    // Width and title have no copy besides the cell texts. SetRow wrote the width as a plain
    // number, so it converts back unchanged.
    field.SetWidth(item->text(1).toInt());
    field.SetTitle(item->text(2));
    if (field.DoModal() != IDOK) return;
    SetRow(row, field.GetFieldType(), field.GetWidth(), field.GetTitle());
}

void CDiaReportLine::OnMove(int step) {
    const int row = SelectedOrWarn();
    if (row < 0) return;
    QTreeWidget* list = List();
    const int target = row + step;
    // A step past either end is ignored without a message.
    if (target < 0 || target >= list->topLevelItemCount()) return;
    // The item is taken out and put back whole, so its type data moves with it. The target index
    // also holds after the removal: moving row 1 down takes it out, old row 2 slides to 1, and
    // inserting at 2 lands behind it.
    QTreeWidgetItem* item = list->takeTopLevelItem(row);
    list->insertTopLevelItem(target, item);
    // The selection follows the moved field, so pressing the button again moves the same one
    // further.
    CCtrlItem::SelectListCtrlItem(list, target);
}

void CDiaReportLine::OnDelete() {
    const int row = SelectedOrWarn();
    if (row < 0) return;
    if (!ReportQuestion(this, LoadString(Str::AskDeleteField), MB_ICONQUESTION)) return;
    // The taken item no longer belongs to the list and must be deleted here. The stored field
    // stays until OK.
    delete List()->takeTopLevelItem(row);
}

void CDiaReportLine::OnOK() {
    std::vector<CReportFieldRow> rows;
    const QTreeWidget* list = List();
    rows.reserve(static_cast<std::size_t>(list->topLevelItemCount()));
    for (int row = 0; row < list->topLevelItemCount(); ++row) {
        const QTreeWidgetItem* item = list->topLevelItem(row);
        // Type, width and title are in the order of CReportFieldRow's members, which this brace
        // initialisation relies on.
        rows.push_back({CCtrlItem::ItemData(item), item->text(1).toInt(), item->text(2)});
    }
    // An empty list is passed on too, which is how deleting the last field reaches the save.
    if (m_line >= 0) COpReportTemplate(m_databasePath).SaveLineFields(m_report, m_line, rows);
    EndDialog(IDOK);
}

void CDiaReportLine::OnHelpKey() {
    SendHelpTopic(kHelpTopic);
}

}  // namespace zv
