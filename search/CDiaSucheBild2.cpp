#include "CDiaSucheBild2.h"

#include <QLineEdit>

#include "CServices.h"
#include "CStringTable.h"
#include "WinTypes.h"

namespace zv {

namespace {

constexpr int kNumber = 1421;
constexpr int kMaxNumberLength = 20;
constexpr int kCaptionInformation = 143;
constexpr int kMsgNoNumber = 601;

}  // namespace

CDiaSucheBild2::CDiaSucheBild2(QWidget* parent) : CDialogBase(QStringLiteral("CDiaSucheBild2"), parent) {}

bool CDiaSucheBild2::OnInitDialog() {
    Item<QLineEdit>(kNumber)->setMaxLength(kMaxNumberLength);
    SetDlgItemText(kNumber, m_number);
    return true;
}

void CDiaSucheBild2::OnOK() {
    const QString number = GetDlgItemText(kNumber);
    if (number.isEmpty()) {
        ZvMessageBox(this, LoadString(kMsgNoNumber), LoadString(kCaptionInformation),
                     MB_OK | MB_ICONINFORMATION);
        GotoDlgCtrl(kNumber);
        return;
    }
    m_number = number;
    EndDialog(IDOK);
}

}  // namespace zv
