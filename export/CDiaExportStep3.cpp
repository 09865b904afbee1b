/*
 * Shows the exportable fields as a list with check boxes and turns the ticks into the export field
 * table. OnInitDialog has to run first: it finds m_fields, through which the ticks are read and
 * set, and ticks the rows from the table. From then on the ticks hold the choice, and CheckAll or
 * a loaded definition changes nothing else. CheckAndSave writes them back to the shared settings,
 * and OnSaveDefinition goes through it before it writes a file.
 */
#include "CDiaExportStep3.h"

#include <QFile>
#include <QListWidget>

#include "CCtrlItem.h"
#include "CFieldName.h"
#include "CFileExportDef.h"
#include "CKvImportOption.h"
#include "CServices.h"
#include "CStringTable.h"
#include "DlgCDiaExportStep3.h"
#include "StringIds.h"
#include "WinTypes.h"

namespace zv {

namespace {

constexpr int kHelpTopic = 71;
constexpr int kExportSettings = 0;
constexpr int kLastField = 59;
// The mark of an export field table's entry.
constexpr int kFieldMark = 1;

}  // namespace

CDiaExportStep3::CDiaExportStep3(CKvImportOption& settings, CSettingsStore& store, QWidget* parent)
    : CWizardPage(QString::fromLatin1(DlgCDiaExportStep3::kTemplate), kHelpTopic, parent),
      m_settings(settings),
      m_store(store) {}

bool CDiaExportStep3::OnInitDialog() {
    m_fields = Item<QListWidget>(DlgCDiaExportStep3::Fields);
    const CFieldName names;
    const CKvImportAccessTable& table = *m_settings.GetAccessTable();
    for (int field = 0; field <= kLastField; ++field) {
        const QString name = names.GetName(static_cast<std::uint32_t>(field));
        // Numbers without a name get no row, so a row's index can be lower than its field number:
        // if only 3 had no name, row 3 would hold field 4. The number is therefore kept in the
        // item's data.
        if (name.isEmpty()) continue;
        auto* item = new QListWidgetItem(name, m_fields);
        item->setData(CCtrlItem::kDataRole, field);
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        bool ticked = false;
        // A marked entry ticks its field wherever it stands in the table. The mark has to be
        // tested too, or an unmarked entry whose field reads 0 would tick field 0.
        for (int i = 0; i < CKvImportAccessTable::kSize && !ticked; ++i)
            ticked = table.GetColumn(i) == kFieldMark && table.GetField(i) == field;
        item->setCheckState(ticked ? Qt::Checked : Qt::Unchecked);
    }
    return true;
}

void CDiaExportStep3::OnCommand(int id) {
    switch (id) {
        case DlgCDiaExportStep3::CheckAll:
            CheckAll(true);
            break;
        case DlgCDiaExportStep3::UncheckAll:
            CheckAll(false);
            break;
        case DlgCDiaExportStep3::SaveDefinition:
            OnSaveDefinition();
            break;
        case DlgCDiaExportStep3::LoadDefinition:
            OnLoadDefinition();
            break;
        default:
            break;
    }
}

void CDiaExportStep3::CheckAll(bool checked) {
    for (int i = 0; i < m_fields->count(); ++i)
        m_fields->item(i)->setCheckState(checked ? Qt::Checked : Qt::Unchecked);
}

void CDiaExportStep3::Inform(int textId) {
    ZvMessageBox(this, LoadString(textId), LoadString(Str::CaptionInformation), MB_OK | MB_ICONINFORMATION);
}

bool CDiaExportStep3::CheckAndSave() {
    CKvImportAccessTable& table = *m_settings.GetAccessTable();
    const QString ticked = CCtrlItem::GetCheckListData(m_fields);
    // Refused before Clear, so the table keeps its former entries.
    if (ticked.isEmpty()) {
        Inform(Str::MsgTickOneField);
        return false;
    }
    // The columns follow the list, that is the field numbers, whatever order they were ticked in.
    table.Clear();
    // Entries are packed from 0 without gaps: ticks on fields 2, 7 and 9 become entries 0, 1 and
    // 2.
    int entry = 0;
    for (int i = 0; i < m_fields->count(); ++i)
        if (m_fields->item(i)->checkState() == Qt::Checked)
            table.SetAt(entry++, kFieldMark, m_fields->item(i)->data(CCtrlItem::kDataRole).toInt());
    m_settings.Save(m_store, kExportSettings);
    return true;
}

void CDiaExportStep3::OnSaveDefinition() {
    // An empty choice never reaches a file. The settings are already saved when the file dialog
    // opens, so cancelling it does not take them back.
    if (!CheckAndSave()) return;
    const QString filter = CFileDialogService::QtFilter(LoadString(Str::FilterExportDefinitions));
    const QString path =
        CServices::FileDialogs().GetSaveFileName(this, QString(), QStringLiteral("*.zex"), filter);
    if (path.isEmpty()) return;
    if (!CFileExportDef().WriteDefinition(path, CCtrlItem::GetCheckListData(m_fields)))
        Inform(Str::MsgFileCannotBeCreated);
}

void CDiaExportStep3::OnLoadDefinition() {
    const QString filter = CFileDialogService::QtFilter(LoadString(Str::FilterExportDefinitions));
    const QString path =
        CServices::FileDialogs().GetOpenFileName(this, QString(), QStringLiteral("*.zex"), filter);
    if (path.isEmpty()) return;
    // The trial opening tells a file that cannot be opened from one of the wrong kind. The file
    // object ends with this if statement, so it is closed again before ReadDefinition takes the
    // path.
    if (QFile file(path); !file.open(QIODevice::ReadOnly)) {
        Inform(Str::MsgFileCannotBeOpened);
        return;
    }
    QString text;
    // A result other than 0 is a refusal and leaves the ticks as they were.
    if (CFileExportDef().ReadDefinition(path, &text) != 0) {
        Inform(Str::MsgDefinitionWrongKind);
        return;
    }
    // Only the ticks change; the field table follows on "Weiter  >".
    CCtrlItem::SetCheckListData(m_fields, text);
}

}  // namespace zv
