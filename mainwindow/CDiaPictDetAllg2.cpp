/*
 * Moves one picture's descriptive data between a CRecBild record and the page's controls, and lets
 * the user choose or open the attached document. Loading fills the controls and then marks the
 * page unmodified, and saving does the same after copying the controls back. Between the two, the
 * controls hold the only current values, which is why opening the document reads its path from the
 * field. The two object combo boxes must be filled before a record is loaded, because loading
 * selects their entries by data value.
 */
#include "CDiaPictDetAllg2.h"

#include "CDataField.h"
#include "COpString.h"
#include "CRecBild.h"
#include "CServices.h"
#include "CStringTable.h"
#include "DlgCDiaPictDetAllg2.h"
#include "FolderHelpers.h"
#include "StringIds.h"
#include "WinTypes.h"

namespace zv {

namespace {
// Both types come from the field table, so first filling, refilling and the object window work on
// the same kind of object for each combo box.
const int kShotTypeObjects = PictureFields::Get(EPictureField::ShotType).objectType;
const int kDuplicateObjects = PictureFields::Get(EPictureField::Duplicate).objectType;
}  // namespace

CDiaPictDetAllg2::CDiaPictDetAllg2(const QString& databasePath, QWidget* parent)
    : CPictDetPage(QString::fromLatin1(DlgCDiaPictDetAllg2::kTemplate), databasePath, 3, parent) {
    LimitText(DlgCDiaPictDetAllg2::Document, EPictureField::DocumentName);
    LimitText(DlgCDiaPictDetAllg2::Storage, EPictureField::Storage);
    LimitText(DlgCDiaPictDetAllg2::Photographer, EPictureField::Creator);
    LimitText(DlgCDiaPictDetAllg2::CopyrightUrl, EPictureField::CopyrightUrl);
    NotifyOnChange({DlgCDiaPictDetAllg2::Remarks, DlgCDiaPictDetAllg2::Document, DlgCDiaPictDetAllg2::Storage,
                    DlgCDiaPictDetAllg2::Photographer, DlgCDiaPictDetAllg2::CopyrightInfo,
                    DlgCDiaPictDetAllg2::CopyrightUrl, DlgCDiaPictDetAllg2::CheckModelReleased,
                    DlgCDiaPictDetAllg2::CheckLocationReleased, DlgCDiaPictDetAllg2::ShotTypeCombo,
                    DlgCDiaPictDetAllg2::DuplicateCombo});
}

// Passes the same arguments as ReloadLists. Change both together, or a refilled list will differ
// from the first one.
void CDiaPictDetAllg2::FillLists() {
    FillObjectCombo(DlgCDiaPictDetAllg2::ShotTypeCombo, kShotTypeObjects, false);
    FillObjectCombo(DlgCDiaPictDetAllg2::DuplicateCombo, kDuplicateObjects, false);
}

void CDiaPictDetAllg2::LoadFromRecord(const CRecBild& record) {
    {
        // The inner block confines the filling guard to the control writes. ClearModified runs
        // after the guard has ended, so a freshly loaded page counts as unmodified.
        CFilling filling(*this);
        SelectComboByData(DlgCDiaPictDetAllg2::ShotTypeCombo, record.BI_AufnahmeArt);
        SelectComboByData(DlgCDiaPictDetAllg2::DuplicateCombo, record.BI_Duplikat);
        SetDlgItemText(DlgCDiaPictDetAllg2::Remarks, record.BI_Bemerkungen);
        SetDlgItemText(DlgCDiaPictDetAllg2::Document, record.BI_DocumentName);
        SetDlgItemText(DlgCDiaPictDetAllg2::Storage, record.BI_Standort);
        CheckDlgButton(DlgCDiaPictDetAllg2::CheckModelReleased, record.BI_Model);
        CheckDlgButton(DlgCDiaPictDetAllg2::CheckLocationReleased, record.BI_Location);
        SetDlgItemText(DlgCDiaPictDetAllg2::Photographer, record.BI_Creator);
        SetDlgItemText(DlgCDiaPictDetAllg2::CopyrightInfo, record.BI_CopyrightInfo);
        SetDlgItemText(DlgCDiaPictDetAllg2::CopyrightUrl, record.BI_CopyrightURL);
    }
    ClearModified();
}

void CDiaPictDetAllg2::SaveToRecord(CRecBild& record) {
    // The combo data are object numbers, narrowed to the 16-bit type of the record fields, so an
    // object number must fit into qint16.
    record.BI_AufnahmeArt = static_cast<qint16>(ComboData(DlgCDiaPictDetAllg2::ShotTypeCombo));
    record.BI_Duplikat = static_cast<qint16>(ComboData(DlgCDiaPictDetAllg2::DuplicateCombo));
    QString remarks = MultiLineText(1522);
    // Line breaks at the end are dropped, so remarks ending in empty lines are stored without
    // them. Breaks inside the text stay.
    COpString::RemoveTrailingCrLf(remarks);
    record.BI_Bemerkungen = remarks;
    record.BI_DocumentName = GetDlgItemText(DlgCDiaPictDetAllg2::Document);
    record.BI_Standort = GetDlgItemText(DlgCDiaPictDetAllg2::Storage);
    record.BI_Model = IsDlgButtonChecked(DlgCDiaPictDetAllg2::CheckModelReleased);
    record.BI_Location = IsDlgButtonChecked(DlgCDiaPictDetAllg2::CheckLocationReleased);
    record.BI_Creator = GetDlgItemText(DlgCDiaPictDetAllg2::Photographer);
    // Text beyond the field's limit is cut off here without a message. With a limit of 100, for
    // example, 120 characters would be stored as the first 100.
    record.BI_CopyrightInfo =
        MultiLineText(1451).left(PictureFields::Get(EPictureField::CopyrightInfo).textLimit);
    record.BI_CopyrightURL = GetDlgItemText(DlgCDiaPictDetAllg2::CopyrightUrl);
    ClearModified();
}

// Each flag that is set resets one control. A control whose flag is not set keeps its content, so
// the new picture takes over that value from the one shown before.
void CDiaPictDetAllg2::ClearAfterNew(const CDataField& flags) {
    CFilling filling(*this);
    if (flags.GetDelBemerkung()) SetDlgItemText(DlgCDiaPictDetAllg2::Remarks, QString());
    if (flags.GetDelDocument()) SetDlgItemText(DlgCDiaPictDetAllg2::Document, QString());
    if (flags.GetDelAufnahmeart()) SelectComboByData(DlgCDiaPictDetAllg2::ShotTypeCombo, 0);
    if (flags.GetDelAufbewahrung()) SetDlgItemText(DlgCDiaPictDetAllg2::Storage, QString());
    if (flags.GetDelDuplikat()) SelectComboByData(DlgCDiaPictDetAllg2::DuplicateCombo, 0);
    if (flags.GetDelModel()) CheckDlgButton(DlgCDiaPictDetAllg2::CheckModelReleased, false);
    if (flags.GetDelLocation()) CheckDlgButton(DlgCDiaPictDetAllg2::CheckLocationReleased, false);
    if (flags.GetDelCreator()) SetDlgItemText(DlgCDiaPictDetAllg2::Photographer, QString());
    if (flags.GetDelCopyInfo()) SetDlgItemText(DlgCDiaPictDetAllg2::CopyrightInfo, QString());
    if (flags.GetDelCopyUrl()) SetDlgItemText(DlgCDiaPictDetAllg2::CopyrightUrl, QString());
}

void CDiaPictDetAllg2::EnableControls(bool enable) {
    // The buttons are switched together with the fields, since choosing a document changes the
    // page just as typing does.
    EnableItems({DlgCDiaPictDetAllg2::Remarks, DlgCDiaPictDetAllg2::Document,
                 DlgCDiaPictDetAllg2::PickDocument, DlgCDiaPictDetAllg2::ButtonOeffnen,
                 DlgCDiaPictDetAllg2::ShotTypeCombo, DlgCDiaPictDetAllg2::ShotTypeObjects,
                 DlgCDiaPictDetAllg2::Storage, DlgCDiaPictDetAllg2::DuplicateCombo,
                 DlgCDiaPictDetAllg2::DuplicateObjects, DlgCDiaPictDetAllg2::CheckModelReleased,
                 DlgCDiaPictDetAllg2::CheckLocationReleased, DlgCDiaPictDetAllg2::Photographer,
                 DlgCDiaPictDetAllg2::CopyrightInfo, DlgCDiaPictDetAllg2::CopyrightUrl},
                enable);
}

void CDiaPictDetAllg2::ReloadLists() {
    RefillObjectCombo(DlgCDiaPictDetAllg2::ShotTypeCombo, kShotTypeObjects, false);
    RefillObjectCombo(DlgCDiaPictDetAllg2::DuplicateCombo, kDuplicateObjects, false);
}

void CDiaPictDetAllg2::OnCommand(int id) {
    switch (id) {
        case DlgCDiaPictDetAllg2::PickDocument:
            ChooseDocument();
            break;
        case DlgCDiaPictDetAllg2::ButtonOeffnen:
            OpenDocument();
            break;
        case DlgCDiaPictDetAllg2::ShotTypeObjects:
            OpenObjectWindow(kShotTypeObjects, DlgCDiaPictDetAllg2::ShotTypeCombo);
            break;
        case DlgCDiaPictDetAllg2::DuplicateObjects:
            OpenObjectWindow(kDuplicateObjects, DlgCDiaPictDetAllg2::DuplicateCombo);
            break;
        default:
            break;
    }
}

void CDiaPictDetAllg2::ChooseDocument() {
    const QString path = CServices::FileDialogs().GetOpenFileName(this, QString(), QString(), QString());
    // An empty path means that the dialog was cancelled. The field and the modified state then
    // stay as they were.
    if (path.isEmpty()) return;
    SetDlgItemText(DlgCDiaPictDetAllg2::Document, path);
    // Marks the page explicitly, so the choice counts as a change without relying on the field's
    // own notification.
    SetModified();
}

void CDiaPictDetAllg2::OpenDocument() {
    // Reads the field and not the record, so a path that was chosen but not saved yet can be
    // opened. Blanks around the path are ignored.
    const QString document = GetDlgItemText(DlgCDiaPictDetAllg2::Document).trimmed();
    // Zero stands for success. The chain stops at the first failure: an empty field gives 984, a
    // file that does not exist gives 985, and the launcher is tried only for an existing file,
    // with 986 when it fails.
    int message = 0;
    if (document.isEmpty()) {
        message = 984;
    } else if (!FileExists(document)) {
        message = 985;
    } else if (!CServices::Launcher().OpenDocument(document)) {
        message = 986;
    }
    // When nothing opens it, the user is told where the document is.
    const QString text =
        message == 986 ? LoadString(message) + QLatin1Char('\n') + document : LoadString(message);
    if (message != 0)
        ZvMessageBox(this, text, LoadString(Str::CaptionInformation), MB_OK | MB_ICONINFORMATION);
}

}  // namespace zv
