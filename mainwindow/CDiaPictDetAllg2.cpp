#include "CDiaPictDetAllg2.h"

#include "CDataField.h"
#include "COpString.h"
#include "CRecBild.h"
#include "CServices.h"
#include "CStringTable.h"
#include "FolderHelpers.h"
#include "WinTypes.h"

namespace zv {

namespace {
constexpr int kShotTypeCombo = 1476;
constexpr int kDuplicateCombo = 1099;
const int kShotTypeObjects = PictureFields::Get(EPictureField::ShotType).objectType;
const int kDuplicateObjects = PictureFields::Get(EPictureField::Duplicate).objectType;
}  // namespace

CDiaPictDetAllg2::CDiaPictDetAllg2(const QString& databasePath, QWidget* parent)
    : CPictDetPage(QStringLiteral("CDiaPictDetAllg2"), databasePath, 3, parent) {
    LimitText(1913, EPictureField::DocumentName);
    LimitText(1711, EPictureField::Storage);
    LimitText(1450, EPictureField::Creator);
    LimitText(1452, EPictureField::CopyrightUrl);
    NotifyOnChange({1522, 1913, 1711, 1450, 1451, 1452, 1471, 1478, kShotTypeCombo, kDuplicateCombo});
}

void CDiaPictDetAllg2::FillLists() {
    FillObjectCombo(kShotTypeCombo, kShotTypeObjects, false);
    FillObjectCombo(kDuplicateCombo, kDuplicateObjects, false);
}

void CDiaPictDetAllg2::LoadFromRecord(const CRecBild& record) {
    {
        CFilling filling(*this);
        SelectComboByData(kShotTypeCombo, record.BI_AufnahmeArt);
        SelectComboByData(kDuplicateCombo, record.BI_Duplikat);
        SetDlgItemText(1522, record.BI_Bemerkungen);
        SetDlgItemText(1913, record.BI_DocumentName);
        SetDlgItemText(1711, record.BI_Standort);
        CheckDlgButton(1471, record.BI_Model);
        CheckDlgButton(1478, record.BI_Location);
        SetDlgItemText(1450, record.BI_Creator);
        SetDlgItemText(1451, record.BI_CopyrightInfo);
        SetDlgItemText(1452, record.BI_CopyrightURL);
    }
    ClearModified();
}

void CDiaPictDetAllg2::SaveToRecord(CRecBild& record) {
    record.BI_AufnahmeArt = static_cast<qint16>(ComboData(kShotTypeCombo));
    record.BI_Duplikat = static_cast<qint16>(ComboData(kDuplicateCombo));
    QString remarks = MultiLineText(1522);
    COpString::RemoveTrailingCrLf(remarks);
    record.BI_Bemerkungen = remarks;
    record.BI_DocumentName = GetDlgItemText(1913);
    record.BI_Standort = GetDlgItemText(1711);
    record.BI_Model = IsDlgButtonChecked(1471);
    record.BI_Location = IsDlgButtonChecked(1478);
    record.BI_Creator = GetDlgItemText(1450);
    record.BI_CopyrightInfo =
        MultiLineText(1451).left(PictureFields::Get(EPictureField::CopyrightInfo).textLimit);
    record.BI_CopyrightURL = GetDlgItemText(1452);
    ClearModified();
}

void CDiaPictDetAllg2::ClearAfterNew(const CDataField& flags) {
    CFilling filling(*this);
    if (flags.GetDelBemerkung()) SetDlgItemText(1522, QString());
    if (flags.GetDelDocument()) SetDlgItemText(1913, QString());
    if (flags.GetDelAufnahmeart()) SelectComboByData(kShotTypeCombo, 0);
    if (flags.GetDelAufbewahrung()) SetDlgItemText(1711, QString());
    if (flags.GetDelDuplikat()) SelectComboByData(kDuplicateCombo, 0);
    if (flags.GetDelModel()) CheckDlgButton(1471, false);
    if (flags.GetDelLocation()) CheckDlgButton(1478, false);
    if (flags.GetDelCreator()) SetDlgItemText(1450, QString());
    if (flags.GetDelCopyInfo()) SetDlgItemText(1451, QString());
    if (flags.GetDelCopyUrl()) SetDlgItemText(1452, QString());
}

void CDiaPictDetAllg2::EnableControls(bool enable) {
    EnableItems({1522, 1913, 1915, 1916, kShotTypeCombo, 1725, 1711, kDuplicateCombo, 1728, 1471, 1478, 1450,
                 1451, 1452},
                enable);
}

void CDiaPictDetAllg2::ReloadLists() {
    RefillObjectCombo(kShotTypeCombo, kShotTypeObjects, false);
    RefillObjectCombo(kDuplicateCombo, kDuplicateObjects, false);
}

void CDiaPictDetAllg2::OnCommand(int id) {
    switch (id) {
        case 1915:
            ChooseDocument();
            break;
        case 1916:
            OpenDocument();
            break;
        case 1725:
            OpenObjectWindow(kShotTypeObjects, kShotTypeCombo);
            break;
        case 1728:
            OpenObjectWindow(kDuplicateObjects, kDuplicateCombo);
            break;
        default:
            break;
    }
}

void CDiaPictDetAllg2::ChooseDocument() {
    const QString path = CServices::FileDialogs().GetOpenFileName(this, QString(), QString(), QString());
    if (path.isEmpty()) return;
    SetDlgItemText(1913, path);
    SetModified();
}

void CDiaPictDetAllg2::OpenDocument() {
    const QString document = GetDlgItemText(1913).trimmed();
    int message = 0;
    if (document.isEmpty()) {
        message = 984;
    } else if (!FileExists(document)) {
        message = 985;
    } else if (!CServices::Launcher().OpenDocument(document)) {
        message = 986;
    }
    if (message != 0) ZvMessageBox(this, LoadString(message), LoadString(143), MB_OK | MB_ICONINFORMATION);
}

}  // namespace zv
