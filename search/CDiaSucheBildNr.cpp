#include "CDiaSucheBildNr.h"

#include <QLineEdit>

#include "CRecBild.h"
#include "CServices.h"
#include "CStringTable.h"
#include "HelpTopic.h"
#include "WinTypes.h"

namespace zv {

namespace {

constexpr int kNumber = 1421;
constexpr int kMaxNumberLength = 20;
constexpr int kHelpTopic = 32;
constexpr int kCaptionInformation = 143;
constexpr int kMsgNoNumber = 338;
constexpr int kMsgNotFound = 339;

}  // namespace

CDiaSucheBildNr::CDiaSucheBildNr(const QString& databasePath, QWidget* parent)
    : CDialogBase(QStringLiteral("CDiaSucheBildNr"), parent), m_databasePath(databasePath) {}

bool CDiaSucheBildNr::OnInitDialog() {
    Item<QLineEdit>(kNumber)->setMaxLength(kMaxNumberLength);
    return true;
}

void CDiaSucheBildNr::OnOK() {
    const QString number = GetDlgItemText(kNumber);
    if (number.isEmpty()) {
        Refuse(kMsgNoNumber);
        return;
    }
    CRecBild pictures(m_databasePath);
    pictures.Open();
    if (!pictures.SeekNummer(number)) {
        Refuse(kMsgNotFound);
        return;
    }
    m_number = number;
    EndDialog(IDOK);
}

void CDiaSucheBildNr::Refuse(int textId) {
    ZvMessageBox(this, LoadString(textId), LoadString(kCaptionInformation), MB_OK | MB_ICONWARNING);
    GotoDlgCtrl(kNumber);
}

void CDiaSucheBildNr::OnHelpKey() {
    SendHelpTopic(kHelpTopic);
}

}  // namespace zv
