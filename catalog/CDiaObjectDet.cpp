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
#include "HelpTopic.h"
#include "ObjectTypes.h"
#include "WinTypes.h"

namespace zv {

namespace {

constexpr int kName = 1117;
constexpr int kTypeLabel = 1593;
constexpr int kCountry = 1905;
constexpr int kCountryLabel = 1925;
constexpr int kHelpTopic = 20;
constexpr int kCaptionInformation = 143;
constexpr int kTextDistrict = 855;

}  // namespace

CDiaObjectDet::CDiaObjectDet(const QString& databasePath, QWidget* parent)
    : CDialogBase(QStringLiteral("CDiaObjectDet"), parent), m_databasePath(databasePath) {
    if (CAppData* app = CAppData::Installed())
        m_showCountryState = app->GetOptionMisc().GetShowCountryState();
}

QString CDiaObjectDet::GetTypeLabel() const {
    return ObjectTypeLabel(m_type, m_showCountryState);
}

bool CDiaObjectDet::OnInitDialog() {
    SetDlgItemText(kTypeLabel, GetTypeLabel());
    int parent = -1;
    if (m_nr > 0) {
        const auto db = CConnectionRegistry::ForPath(m_databasePath);
        COpObjectSave object(*db);
        if (object.Read(m_nr)) {
            m_name = object.GetName();
            parent = object.GetLoadedParent();
        }
    }
    SetupRegionControls(parent);
    SetDlgItemText(kName, m_name);
    return true;
}

void CDiaObjectDet::SetupRegionControls(int parent) {
    const bool state = m_type == kObjectTypeState;
    EnableDlgItem(kCountryLabel, state);
    EnableDlgItem(kCountry, state);
    if (m_showCountryState.value_or(0) == 0) SetDlgItemText(kCountryLabel, LoadString(kTextDistrict));
    auto* combo = Item<QComboBox>(kCountry);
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
    if (m_nr > 0) op.Read(m_nr);
    op.SetType(m_type);
    op.SetName(GetDlgItemText(kName));
    op.SetParent(CCtrlItem::GetComboSelectedData(Item<QComboBox>(kCountry)));
    if (const int refusal = op.Check(m_showCountryState.value_or(0) != 0)) {
        const QString text = refusal == 348 ? LoadString(refusal).arg(op.GetName()) : LoadString(refusal);
        ZvMessageBox(this, text, LoadString(kCaptionInformation), MB_OK | MB_ICONINFORMATION);
        GotoDlgCtrl(kName);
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
