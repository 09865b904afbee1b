/*
 * Edits the name of one object of a given type, and for a state also the country it belongs to.
 * OnInitDialog reads an existing object, then SetupRegionControls fills the country list; OnOK
 * passes type, name and parent to COpObjectSave, which checks and stores them. The
 * ShowCountryState option, fetched once in the constructor, affects the type label, the label of
 * the country field and the check.
 */
#include "CDiaObjectDet.h"

#include <QComboBox>

#include "CAppData.h"
#include "CConnectionRegistry.h"
#include "CCtrlItem.h"
#include "COpObjectSave.h"
#include "CServices.h"
#include "CSqliteDatabase.h"
#include "CSqliteStatement.h"
#include "CStringTable.h"
#include "DlgCDiaObjectDet.h"
#include "HelpTopic.h"
#include "ObjectTypes.h"
#include "StringIds.h"
#include "WinTypes.h"

namespace zv {

namespace {

constexpr int kHelpTopic = 20;

}  // namespace

CDiaObjectDet::CDiaObjectDet(const QString& databasePath, QWidget* parent)
    : CDialogBase(QString::fromLatin1(DlgCDiaObjectDet::kTemplate), parent), m_databasePath(databasePath) {
    // Without application data the optional stays empty, and value_or(0) further down then treats
    // the option as off.
    if (CAppData* app = CAppData::Installed())
        m_showCountryState = app->GetOptionMisc().GetShowCountryState();
}

QString CDiaObjectDet::GetTypeLabel() const {
    return ObjectTypeLabel(m_type, m_showCountryState);
}

bool CDiaObjectDet::OnInitDialog() {
    SetDlgItemText(DlgCDiaObjectDet::TypeLabel, GetTypeLabel());
    int parent = -1;
    if (m_nr > 0) {
        const auto db = CConnectionRegistry::ForPath(m_databasePath);
        COpObjectSave object(*db);
        // If the object cannot be read, the name stays as it was and parent stays -1, which stands
        // for no country.
        if (object.Read(m_nr)) {
            m_name = object.GetName();
            parent = object.GetLoadedParent();
        }
    }
    SetupRegionControls(parent);
    SetDlgItemText(DlgCDiaObjectDet::Name, m_name);
    return true;
}

void CDiaObjectDet::SetupRegionControls(int parent) {
    // The country list is filled for every type, but its controls are enabled just for a state.
    const bool state = m_type == kObjectTypeState;
    EnableDlgItem(DlgCDiaObjectDet::CountryLabel, state);
    EnableDlgItem(DlgCDiaObjectDet::Country, state);
    if (m_showCountryState.value_or(0) == 0)
        SetDlgItemText(DlgCDiaObjectDet::CountryLabel, LoadString(Str::TypeDistrict));
    auto* combo = Item<QComboBox>(DlgCDiaObjectDet::Country);
    const auto db = CConnectionRegistry::ForPath(m_databasePath);
    CSqliteStatement countries =
        db->Prepare(QStringLiteral("SELECT OB_Name, OB_Nummer FROM Tbl_Objekt WHERE OB_Typ = ?"));
    countries.BindInt(1, kObjectTypeCountry);
    while (countries.Step()) combo->addItem(countries.ColumnText(0), countries.ColumnInt(1));
    CCtrlItem::SelectComboByData(combo, parent >= 0 ? parent : -1);
}

void CDiaObjectDet::OnOK() {
    const auto db = CConnectionRegistry::ForPath(m_databasePath);
    COpObjectSave op(*db);
    // The number reaches the operation through Read alone, so a new object (0) skips it.
    if (m_nr > 0) op.Read(m_nr);
    op.SetType(m_type);
    op.SetName(GetDlgItemText(DlgCDiaObjectDet::Name));
    op.SetParent(CCtrlItem::GetComboSelectedData(Item<QComboBox>(DlgCDiaObjectDet::Country)));
    // Check gives 0 or the string id of the message; the text for a taken name has a placeholder
    // for that name.
    if (const int refusal = op.Check(m_showCountryState.value_or(0) != 0)) {
        const QString text =
            refusal == Str::MsgObjectNameTaken ? LoadString(refusal).arg(op.GetName()) : LoadString(refusal);
        ZvMessageBox(this, text, LoadString(Str::CaptionInformation), MB_OK | MB_ICONINFORMATION);
        GotoDlgCtrl(DlgCDiaObjectDet::Name);
        return;
    }
    m_nr = op.Run();
    m_name = op.GetName();
    EndDialog(IDOK);
}

void CDiaObjectDet::OnHelpKey() {
    SendHelpTopic(kHelpTopic);
}

}  // namespace zv
