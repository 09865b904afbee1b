/*
 * Manages the stored report templates through a list filled once, when the dialog opens. Each row
 * carries its template's number as item data, and the actions use that number or the shown name to
 * reach the record. The work itself is done by other dialogs and database classes; afterwards the
 * action adjusts just the affected row instead of reading the table again. A row must therefore
 * change only after its dialog or database step has gone through.
 */
#include "CDiaReport.h"

#include <QTreeWidget>

#include "CCtrlItem.h"
#include "CDataReport.h"
#include "CDiaReportNew.h"
#include "CDiaReportWork.h"
#include "COpReportTemplate.h"
#include "CRecReport.h"
#include "CStringTable.h"
#include "DlgCDiaReport.h"
#include "HelpTopic.h"
#include "ReportDialogs.h"
#include "StringIds.h"
#include "WinTypes.h"

namespace zv {

namespace {
constexpr int kHelpTopic = 23;
}

CDiaReport::CDiaReport(const QString& databasePath, QWidget* parent)
    : CDialogBase(QString::fromLatin1(DlgCDiaReport::kTemplate), parent), m_databasePath(databasePath) {}

QTreeWidget* CDiaReport::List() const {
    return Item<QTreeWidget>(DlgCDiaReport::List);
}

bool CDiaReport::OnInitDialog() {
    QTreeWidget* list = List();
    list->setHeaderLabels({LoadString(Str::ColumnReportName), LoadString(Str::ColumnReportType)});
    list->setColumnWidth(0, 200);
    CRecReport reports(m_databasePath);
    reports.Open();
    // Moving to the first row of an empty table is an engine error.
    if (!reports.IsTableEmpty()) {
        for (reports.MoveFirst(); !reports.IsEOF(); reports.MoveNext())
            AppendRow(reports.RPT_Name, reports.RPT_Type, reports.RPT_Nummer);
    }
    // The lambda drops the item and column the signal passes, because OnEdit takes its row from
    // the selection.
    connect(list, &QTreeWidget::itemDoubleClicked, this, [this] { OnEdit(); });
    return true;
}

void CDiaReport::AppendRow(const QString& name, int type, int number) {
    auto* item = new QTreeWidgetItem(List(), {name, CDataReport::GetTypeName(type)});
    // The number sits in column 0 as data, since the name can change through a rename while later
    // actions still need the record.
    item->setData(0, CCtrlItem::kDataRole, number);
}

int CDiaReport::SelectedOrWarn() {
    const int row = CCtrlItem::GetListCtrlSelectedIndex(List());
    if (row < 0) ReportMessage(this, LoadString(Str::MsgSelectReport), MB_ICONWARNING);
    return row;
}

void CDiaReport::OnCommand(int id) {
    switch (id) {
        case DlgCDiaReport::New:
            return OnNew();
        case DlgCDiaReport::Edit:
            return OnEdit();
        case DlgCDiaReport::Rename:
            return OnRename();
        case DlgCDiaReport::Copy:
            return OnCopy();
        case DlgCDiaReport::Delete:
            return OnDelete();
        default:
            return;
    }
}

void CDiaReport::OnNew() {
    CDiaReportNew dialog(m_databasePath, this);
    if (dialog.DoModal() != IDOK) return;
    // The dialog has already written the record by now, so its results are enough to build the
    // row.
    AppendRow(dialog.GetName(), dialog.GetType(), dialog.GetReportNumber());
    CCtrlItem::SelectListCtrlItem(List(), List()->topLevelItemCount() - 1);
}

void CDiaReport::OnEdit() {
    const int row = SelectedOrWarn();
    if (row < 0) return;
    CDiaReportWork editor(m_databasePath, this);
    editor.SetReportNumber(static_cast<qint16>(CCtrlItem::ItemData(List()->topLevelItem(row))));
    // The result is ignored: the editor changes neither name nor type, so the row stays right
    // after OK as well as after Cancel.
    editor.DoModal();
}

void CDiaReport::OnRename() {
    const int row = SelectedOrWarn();
    if (row < 0) return;
    QTreeWidgetItem* item = List()->topLevelItem(row);
    CDiaReportNew dialog(m_databasePath, this);
    // Passing the number of a stored template puts the dialog into rename mode; OnNew leaves it
    // out.
    dialog.SetReportNumber(static_cast<qint16>(CCtrlItem::ItemData(item)));
    if (dialog.DoModal() != IDOK) return;
    // A rename leaves the type and the number alone, so the first column is the only part to
    // update.
    item->setText(0, dialog.GetName());
}

void CDiaReport::OnCopy() {
    const int row = SelectedOrWarn();
    if (row < 0) return;
    const QTreeWidgetItem* item = List()->topLevelItem(row);
    CDiaReportCopy dialog(m_databasePath, this);
    if (dialog.DoModal() != IDOK) return;
    CRecReport reports(m_databasePath);
    reports.Open();
    const qint16 number = reports.CopyReport(item->text(0), dialog.GetNewName());
    // Number 0 means that no copy was made. Otherwise the seek moves to the copy's record, from
    // which the new row takes its name and type.
    if (number == 0 || !reports.SeekNr(number)) return;
    AppendRow(reports.RPT_Name, reports.RPT_Type, number);
    CCtrlItem::SelectListCtrlItem(List(), List()->topLevelItemCount() - 1);
}

void CDiaReport::OnDelete() {
    const int row = SelectedOrWarn();
    if (row < 0) return;
    const QTreeWidgetItem* item = List()->topLevelItem(row);
    const QString text = LoadString(Str::AskDeleteReport).replace(QStringLiteral("%s"), item->text(0));
    if (!ReportQuestion(this, text, MB_ICONQUESTION)) return;
    // The row is still needed here for its number, so it goes after the record.
    COpReportTemplate(m_databasePath).DeleteReport(static_cast<qint16>(CCtrlItem::ItemData(item)));
    // Taking an item out of the tree hands its ownership to the caller, so it has to be deleted
    // here.
    delete List()->takeTopLevelItem(row);
}

void CDiaReport::OnHelpKey() {
    SendHelpTopic(kHelpTopic);
}

}  // namespace zv
