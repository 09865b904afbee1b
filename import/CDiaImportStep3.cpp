/*
 * Assigns the columns of the text file to data fields. m_model holds the columns, their
 * assignments and the fields still free; each command changes the model and calls ShowModel, which
 * redraws both lists from it. The access table in the shared settings is the lasting form of the
 * mapping: FillColumnList reads it into the model and StoreMapping writes it back. On entry
 * FillFieldList must run before FillColumnList, which carries its free fields over.
 */
#include "CDiaImportStep3.h"

#include <QFile>
#include <QHeaderView>
#include <QTreeWidget>

#include "CFieldName.h"
#include "CFileImportDef.h"
#include "CKvImportFilterText.h"
#include "CKvImportOption.h"
#include "CServices.h"
#include "CStringTable.h"
#include "DlgCDiaImportStep3.h"
#include "KvPreview.h"
#include "StringIds.h"
#include "WinTypes.h"

namespace zv {

namespace {

constexpr int kHelpTopic = 61;
constexpr int kImportSettings = 1;
constexpr int kLastField = 59;
constexpr int kMediumField = 33;
// Each list item carries its field number under this role. The field list is sorted by name, so a
// row's position says nothing about its field.
constexpr int kFieldRole = Qt::UserRole;

// Gives -1 when nothing is selected. The current item alone is not enough, as Qt can keep an item
// current after it has been deselected.
int SelectedRow(const QTreeWidget* list) {
    QTreeWidgetItem* item = list->currentItem();
    return item && item->isSelected() ? list->indexOfTopLevelItem(item) : -1;
}

}  // namespace

CDiaImportStep3::CDiaImportStep3(CKvImportOption& settings, CSettingsStore& store, QWidget* parent)
    : CWizardPage(QString::fromLatin1(DlgCDiaImportStep3::kTemplate), kHelpTopic, parent),
      m_settings(settings),
      m_store(store) {}

bool CDiaImportStep3::OnInitDialog() {
    m_columns = Item<QTreeWidget>(DlgCDiaImportStep3::ImportColumns);
    m_fields = Item<QTreeWidget>(DlgCDiaImportStep3::DataFields);
    m_columns->setHeaderLabels({LoadString(Str::HeaderColumnNumber), LoadString(Str::HeaderColumnContent),
                                LoadString(Str::HeaderColumnAssignedTo)});
    m_columns->setColumnWidth(0, 30);
    m_columns->setColumnWidth(1, 150);
    m_columns->setColumnWidth(2, 100);
    m_fields->setHeaderLabels({LoadString(Str::HeaderFieldName)});
    m_fields->setSortingEnabled(true);
    m_fields->sortByColumn(0, Qt::AscendingOrder);
    // A double-click acts like the button: on a field it assigns that field to the selected
    // column, on a column it frees that column.
    connect(m_fields, &QTreeWidget::itemDoubleClicked, this, &CDiaImportStep3::OnAssign);
    connect(m_columns, &QTreeWidget::itemDoubleClicked, this, &CDiaImportStep3::OnUnassign);
    return true;
}

void CDiaImportStep3::OnCommand(int id) {
    switch (id) {
        case DlgCDiaImportStep3::Assign:
            OnAssign();
            break;
        case DlgCDiaImportStep3::Unassign:
            OnUnassign();
            break;
        case DlgCDiaImportStep3::UnassignAll:
            OnUnassignAll();
            break;
        case DlgCDiaImportStep3::SaveDefinition:
            OnSaveDefinition();
            break;
        case DlgCDiaImportStep3::LoadDefinition:
            OnLoadDefinition();
            break;
        default:
            break;
    }
}

// Resets the model to no columns and all assignable fields free, which also drops every
// assignment. The columns are missing until FillColumnList has run.
void CDiaImportStep3::FillFieldList() {
    const CFieldName names;
    std::vector<int> fields;
    // Field 33 and numbers without a name are not offered, so at most 58 of the 59 fields appear.
    for (int field = 1; field <= kLastField; ++field)
        if (field != kMediumField && !names.GetName(static_cast<std::uint32_t>(field)).isEmpty())
            fields.push_back(field);
    m_model.Reset({}, fields);
    ShowModel();
}

void CDiaImportStep3::FillColumnList() {
    CKvImportFilterText source;
    ConfigureKvSource(source, m_settings);
    QString refusal;
    m_model.Reset(ReadKvFirstRecord(source, &refusal), m_model.FreeFields());
    // Without it the page would show no column and not say why.
    if (!refusal.isEmpty()) Inform(refusal);
    // Must follow Reset, which gives the model the columns that the stored assignments are put on.
    m_model.ShowMapping(*m_settings.GetAccessTable());
    ShowModel();
}

// Clearing the lists loses the selection, so the selected column's row is noted first and set
// again afterwards; after assigning to row 2, row 2 is still selected. This works by position
// because the column list is not sorted. The row is checked against the new count, as a different
// file may have fewer columns. The selection in the field list is not restored.
void CDiaImportStep3::ShowModel() {
    const int selectedColumn = SelectedRow(m_columns);
    const CFieldName names;
    m_columns->clear();
    for (int column = 0; column < m_model.ColumnCount(); ++column) {
        const int field = m_model.FieldOf(column);
        // Columns count from 0 in the model and from 1 on screen. Field 0 means unassigned and
        // leaves the third cell empty.
        auto* item =
            new QTreeWidgetItem({QString::number(column + 1), m_model.ColumnText(column),
                                 field != 0 ? names.GetName(static_cast<std::uint32_t>(field)) : QString()});
        item->setData(0, kFieldRole, field);
        m_columns->addTopLevelItem(item);
    }
    if (selectedColumn >= 0 && selectedColumn < m_columns->topLevelItemCount())
        m_columns->setCurrentItem(m_columns->topLevelItem(selectedColumn));
    m_fields->clear();
    for (int field : m_model.FreeFields()) {
        auto* item = new QTreeWidgetItem({names.GetName(static_cast<std::uint32_t>(field))});
        item->setData(0, kFieldRole, field);
        m_fields->addTopLevelItem(item);
    }
    m_fields->header()->resizeSections(QHeaderView::ResizeToContents);
}

void CDiaImportStep3::Inform(const QString& text) {
    ZvMessageBox(this, text, LoadString(Str::CaptionInformation), MB_OK | MB_ICONINFORMATION);
}

// Needs a selection in both lists and asks for the field first. fieldItem must not be used after
// ShowModel, which clears the list and thereby deletes the item.
void CDiaImportStep3::OnAssign() {
    const QTreeWidgetItem* fieldItem = m_fields->currentItem();
    if (!fieldItem || !fieldItem->isSelected()) {
        Inform(LoadString(Str::MsgSelectDataField));
        return;
    }
    const int column = SelectedRow(m_columns);
    if (column < 0) {
        Inform(LoadString(Str::MsgSelectImportColumn));
        return;
    }
    m_model.Assign(column, fieldItem->data(0, kFieldRole).toInt());
    ShowModel();
}

void CDiaImportStep3::OnUnassign() {
    const int column = SelectedRow(m_columns);
    if (column < 0) {
        Inform(LoadString(Str::MsgSelectImportColumn));
        return;
    }
    m_model.Unassign(column);
    ShowModel();
}

void CDiaImportStep3::OnUnassignAll() {
    m_model.UnassignAll();
    // The stored table is emptied as well; otherwise FillColumnList would bring the old
    // assignments back when the page is next entered.
    m_settings.GetAccessTable()->Clear();
    ShowModel();
}

// Both checks come before the table is touched, so a refused mapping leaves the stored one intact.
// Exactly kSize assignments are still accepted.
bool CDiaImportStep3::StoreMapping() {
    const int count = m_model.AssignmentCount();
    if (count == 0) {
        Inform(LoadString(Str::MsgAssignOneColumn));
        return false;
    }
    // More keyword columns than the table holds would lose the last ones.
    if (count > CKvImportAccessTable::kSize) {
        Inform(LoadString(Str::MsgTooManyAssignments).arg(CKvImportAccessTable::kSize));
        return false;
    }
    m_model.Store(*m_settings.GetAccessTable());
    m_settings.Save(m_store, kImportSettings);
    return true;
}

void CDiaImportStep3::OnSaveDefinition() {
    // The file is written from the access table, not from the model, so the mapping has to be
    // stored first. Cancelling the file dialog afterwards does not undo that.
    if (!StoreMapping()) return;
    const QString filter = CFileDialogService::QtFilter(LoadString(Str::FilterImportDefinitions));
    const QString path =
        CServices::FileDialogs().GetSaveFileName(this, QString(), QStringLiteral("*.zim"), filter);
    if (path.isEmpty()) return;
    QString text;
    m_settings.GetAccessTable()->ToString(text);
    if (!CFileImportDef().WriteDefinition(path, text)) Inform(LoadString(Str::MsgFileCannotBeCreated));
}

void CDiaImportStep3::OnLoadDefinition() {
    const QString filter = CFileDialogService::QtFilter(LoadString(Str::FilterImportDefinitions));
    const QString path =
        CServices::FileDialogs().GetOpenFileName(this, QString(), QStringLiteral("*.zim"), filter);
    if (path.isEmpty()) return;
    // Opened only to tell an unreadable file from one of the wrong kind. The QFile goes out of
    // scope with the if statement, so it is closed before ReadDefinition starts.
    if (QFile file(path); !file.open(QIODevice::ReadOnly)) {
        Inform(LoadString(Str::MsgFileCannotBeOpened));
        return;
    }
    QString text;
    // Any result but 0 returns before the access table changes, so the present mapping survives a
    // wrong file.
    if (CFileImportDef().ReadDefinition(path, &text) != 0) {
        Inform(LoadString(Str::MsgDefinitionWrongKind));
        return;
    }
    // Changes the table in memory only; nothing is written to the settings store here.
    m_settings.GetAccessTable()->FromString(text);
    // Both lists anew: fields assigned before the load are free again unless the file assigns them.
    FillFieldList();
    FillColumnList();
}

}  // namespace zv
