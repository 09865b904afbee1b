/*
 * Asks for a number as plain text: the preset m_number fills the field, and OnOK replaces it only
 * when the field is not empty.
 */
#include "CDiaSucheBild2.h"

#include <QLineEdit>

#include "CServices.h"
#include "CStringTable.h"
#include "DlgCDiaSucheBild2.h"
#include "StringIds.h"
#include "WinTypes.h"

namespace zv {

namespace {

constexpr int kMaxNumberLength = 20;

}  // namespace

CDiaSucheBild2::CDiaSucheBild2(QWidget* parent)
    : CDialogBase(QString::fromLatin1(DlgCDiaSucheBild2::kTemplate), parent) {}

bool CDiaSucheBild2::OnInitDialog() {
    Item<QLineEdit>(DlgCDiaSucheBild2::Number)->setMaxLength(kMaxNumberLength);
    SetDlgItemText(DlgCDiaSucheBild2::Number, m_number);
    return true;
}

// An empty field keeps the dialog open and returns to the input, so GetNumber never yields an
// empty text after IDOK.
void CDiaSucheBild2::OnOK() {
    const QString number = GetDlgItemText(DlgCDiaSucheBild2::Number);
    if (number.isEmpty()) {
        ZvMessageBox(this, LoadString(Str::MsgFolderNumberMissing), LoadString(Str::CaptionInformation),
                     MB_OK | MB_ICONINFORMATION);
        GotoDlgCtrl(DlgCDiaSucheBild2::Number);
        return;
    }
    m_number = number;
    EndDialog(IDOK);
}

}  // namespace zv
