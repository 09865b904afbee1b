/*
 * Checks a typed picture number against the picture table before the dialog may close with OK.
 * OnOK goes through Refuse, which keeps the dialog open, when the field is empty or SeekNummer
 * fails; otherwise it stores the number and ends the dialog.
 */
#include "CDiaSucheBildNr.h"

#include <QLineEdit>

#include "CRecBild.h"
#include "CServices.h"
#include "CStringTable.h"
#include "DlgCDiaSucheBildNr.h"
#include "HelpTopic.h"
#include "StringIds.h"
#include "WinTypes.h"

namespace zv {

namespace {

constexpr int kMaxNumberLength = 20;
constexpr int kHelpTopic = 32;

}  // namespace

CDiaSucheBildNr::CDiaSucheBildNr(const QString& databasePath, QWidget* parent)
    : CDialogBase(QString::fromLatin1(DlgCDiaSucheBildNr::kTemplate), parent), m_databasePath(databasePath) {}

bool CDiaSucheBildNr::OnInitDialog() {
    Item<QLineEdit>(DlgCDiaSucheBildNr::Number)->setMaxLength(kMaxNumberLength);
    return true;
}

void CDiaSucheBildNr::OnOK() {
    const QString number = GetDlgItemText(DlgCDiaSucheBildNr::Number);
    if (number.isEmpty()) {
        Refuse(Str::MsgPictureNumberMissing);
        return;
    }
    // A local object, so the table access lasts for this one check and ends when OnOK returns.
    CRecBild pictures(m_databasePath);
    pictures.Open();
    if (!pictures.SeekNummer(number)) {
        Refuse(Str::MsgPictureNumberNotFound);
        return;
    }
    // Set on success alone, so a refused entry leaves m_number as it was.
    m_number = number;
    EndDialog(IDOK);
}

void CDiaSucheBildNr::Refuse(int textId) {
    ZvMessageBox(this, LoadString(textId), LoadString(Str::CaptionInformation), MB_OK | MB_ICONWARNING);
    GotoDlgCtrl(DlgCDiaSucheBildNr::Number);
}

void CDiaSucheBildNr::OnHelpKey() {
    SendHelpTopic(kHelpTopic);
}

}  // namespace zv
