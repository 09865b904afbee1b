/*
 * Asks for a picture number and an operation, and accepts the number once CRecBild finds a picture
 * with it. OnInitDialog offers the number and operation kept in the settings; OnOK looks the
 * number up and writes both back after a hit. Refuse handles either failure and leaves the dialog
 * open for another try.
 */
#include "CDiaStichwortBildNr.h"

#include <QLineEdit>

#include "CRecBild.h"
#include "CServices.h"
#include "CSettingsStore.h"
#include "CStringTable.h"
#include "DlgCDiaStichwortBildNr.h"
#include "HelpTopic.h"
#include "StringIds.h"
#include "WinTypes.h"

namespace zv {

namespace {

constexpr int kMaxNumber = 20;
constexpr int kHelpTopic = 87;
const QString kSection = QStringLiteral("Misc");
const QString kNumberKey = QStringLiteral("StichwortBildNr");
const QString kOperationKey = QStringLiteral("StichwortBildOp");

}  // namespace

CDiaStichwortBildNr::CDiaStichwortBildNr(const QString& databasePath, CSettingsStore& settings,
                                         QWidget* parent)
    : CDialogBase(QString::fromLatin1(DlgCDiaStichwortBildNr::kTemplate), parent),
      m_databasePath(databasePath),
      m_settings(settings) {}

bool CDiaStichwortBildNr::OnInitDialog() {
    Item<QLineEdit>(DlgCDiaStichwortBildNr::Number)->setMaxLength(kMaxNumber);
    SetDlgItemText(DlgCDiaStichwortBildNr::Number, m_settings.GetString(kSection, kNumberKey));
    // A missing entry gives 1, and values other than 0 become 1 too, so a stored 7 selects Add.
    m_operation = m_settings.GetInt(kSection, kOperationKey, 1) == 0 ? 0 : 1;
    CheckDlgButton(m_operation == 0 ? DlgCDiaStichwortBildNr::Replace : DlgCDiaStichwortBildNr::Add, true);
    return true;
}

void CDiaStichwortBildNr::OnOK() {
    const QString number = GetDlgItemText(DlgCDiaStichwortBildNr::Number);
    m_operation = IsDlgButtonChecked(DlgCDiaStichwortBildNr::Replace) ? 0 : 1;
    // Reset first, so a refused entry leaves -1 for GetPictureNr.
    m_picture = -1;
    if (number.isEmpty()) return Refuse(Str::MsgPictureNumberRequired);
    CRecBild pictures(m_databasePath);
    pictures.Open();
    const bool found = pictures.SeekNummer(number);
    // BI_Nr is copied while the record is still open and positioned on the picture found.
    const qint32 picture = found ? pictures.BI_Nr : -1;
    pictures.Close();
    if (!found) return Refuse(Str::MsgPictureNumberUnknown);
    m_picture = picture;
    // Reached after a successful search, so a refused number does not replace the remembered one.
    m_settings.PutString(kSection, kNumberKey, number);
    m_settings.PutInt(kSection, kOperationKey, m_operation);
    EndDialog(IDOK);
}

void CDiaStichwortBildNr::Refuse(int textId) {
    ZvMessageBox(this, LoadString(textId), LoadString(Str::CaptionInformation), MB_OK | MB_ICONINFORMATION);
    GotoDlgCtrl(DlgCDiaStichwortBildNr::Number);
}

void CDiaStichwortBildNr::OnHelpKey() {
    SendHelpTopic(kHelpTopic);
}

}  // namespace zv
