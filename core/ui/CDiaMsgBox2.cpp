/*
 * Shows an information with a check box and reports whether it was ticked on OK. ShownText settles
 * the text for the window and for InterceptProgramBox alike, so both get the same one. A scripted
 * reply carries button and tick in one number, which DoModal takes apart.
 */
#include "CDiaMsgBox2.h"

#include "CStringTable.h"
#include "DlgCDiaMsgBox2.h"
#include "HelpTopic.h"
#include "ProgramBoxes.h"
#include "WinTypes.h"

namespace zv {
namespace {}  // namespace

CDiaMsgBox2::CDiaMsgBox2(QWidget* parent)
    : CDialogBase(QString::fromLatin1(DlgCDiaMsgBox2::kTemplate), parent) {}

QString CDiaMsgBox2::ShownText() const {
    return m_textId != 0 ? LoadString(m_textId) : m_givenText;
}

int CDiaMsgBox2::DoModal() {
    if (const std::optional<int> scripted =
            InterceptProgramBox(QStringLiteral("CDiaMsgBox2"), ShownText(), Template().caption)) {
        // Clearing the flag leaves the plain button id: IDOK with kBoxTicked returns IDOK and sets
        // m_dontShowAgain to 1. With another button the flag is ignored.
        const int result = *scripted & ~kBoxTicked;
        m_dontShowAgain = (result == IDOK && (*scripted & kBoxTicked)) ? 1 : 0;
        return result;
    }
    return CDialogBase::DoModal();
}

bool CDiaMsgBox2::OnInitDialog() {
    SetDlgItemText(DlgCDiaMsgBox2::Text, ShownText());
    CheckDlgButton(DlgCDiaMsgBox2::CheckDontShow, m_dontShowAgain != 0);
    return true;
}

void CDiaMsgBox2::OnOK() {
    m_dontShowAgain = IsDlgButtonChecked(DlgCDiaMsgBox2::CheckDontShow) ? 1 : 0;
    EndDialog(IDOK);
}

void CDiaMsgBox2::OnHelpKey() {
    SendHelpTopic(0);
}

QWidget* CDiaMsgBox2::CreateCustomControl(const CControlTemplate& control, QWidget* parent) {
    if (control.kind == QLatin1String("ICON")) return MakeBoxIcon(QStyle::SP_MessageBoxInformation, parent);
    return nullptr;
}

}  // namespace zv
