#include "CDiaStichwortBildNr.h"

#include <QLineEdit>

#include "CRecBild.h"
#include "CServices.h"
#include "CSettingsStore.h"
#include "CStringTable.h"
#include "HelpTopic.h"
#include "WinTypes.h"

namespace zv {

namespace {

constexpr int kNumber = 1617;
constexpr int kReplace = 1869;
constexpr int kAdd = 1870;
constexpr int kMaxNumber = 20;
constexpr int kHelpTopic = 87;
constexpr int kCaptionInformation = 143;
constexpr int kMsgNoNumber = 238;
constexpr int kMsgNotFound = 756;
const QString kSection = QStringLiteral("Misc");
const QString kNumberKey = QStringLiteral("StichwortBildNr");
const QString kOperationKey = QStringLiteral("StichwortBildOp");

}  // namespace

CDiaStichwortBildNr::CDiaStichwortBildNr(const QString& databasePath, CSettingsStore& settings,
                                         QWidget* parent)
    : CDialogBase(QStringLiteral("CDiaStichwortBildNr"), parent),
      m_databasePath(databasePath),
      m_settings(settings) {}

bool CDiaStichwortBildNr::OnInitDialog() {
    Item<QLineEdit>(kNumber)->setMaxLength(kMaxNumber);
    SetDlgItemText(kNumber, m_settings.GetString(kSection, kNumberKey));
    m_operation = m_settings.GetInt(kSection, kOperationKey, 1) == 0 ? 0 : 1;
    CheckDlgButton(m_operation == 0 ? kReplace : kAdd, true);
    return true;
}

void CDiaStichwortBildNr::OnOK() {
    const QString number = GetDlgItemText(kNumber);
    m_operation = IsDlgButtonChecked(kReplace) ? 0 : 1;
    m_picture = -1;
    if (number.isEmpty()) return Refuse(kMsgNoNumber);
    CRecBild pictures(m_databasePath);
    pictures.Open();
    const bool found = pictures.SeekNummer(number);
    const qint32 picture = found ? pictures.BI_Nr : -1;
    pictures.Close();
    if (!found) return Refuse(kMsgNotFound);
    m_picture = picture;
    m_settings.PutString(kSection, kNumberKey, number);
    m_settings.PutInt(kSection, kOperationKey, m_operation);
    EndDialog(IDOK);
}

void CDiaStichwortBildNr::Refuse(int textId) {
    ZvMessageBox(this, LoadString(textId), LoadString(kCaptionInformation), MB_OK | MB_ICONINFORMATION);
    GotoDlgCtrl(kNumber);
}

void CDiaStichwortBildNr::OnHelpKey() {
    SendHelpTopic(kHelpTopic);
}

}  // namespace zv
