/*
 * Shows a notice, its text loaded by id, without waiting for an answer.
 */
#include "CDiaMsgBox3.h"

#include "CStringTable.h"
#include "DlgCDiaMsgBox3.h"
#include "WindowCentering.h"

namespace zv {

CDiaMsgBox3::CDiaMsgBox3(int textId)
    : CDialogBase(QString::fromLatin1(DlgCDiaMsgBox3::kTemplate), nullptr), m_textId(textId) {}

void CDiaMsgBox3::ShowCentered() {
    Create();
    // Centred between creation and show, so the window does not visibly jump.
    CenterWindow(this);
    show();
}

bool CDiaMsgBox3::OnInitDialog() {
    SetDlgItemText(DlgCDiaMsgBox3::Message, LoadString(m_textId));
    return true;
}

}  // namespace zv
