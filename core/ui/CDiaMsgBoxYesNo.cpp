/*
 * Asks a yes/no question with a check box whose tick counts for both answers. OnOK and OnCancel
 * read the tick before they end the dialog, while reject ends it without reading. DoModal first
 * lets InterceptProgramBox answer and splits that number into result and tick.
 */
#include "CDiaMsgBoxYesNo.h"

#include "DlgCDiaMsgBoxYesNo.h"
#include "HelpTopic.h"
#include "ProgramBoxes.h"
#include "WinTypes.h"

namespace zv {
namespace {}  // namespace

CDiaMsgBoxYesNo::CDiaMsgBoxYesNo(QWidget* parent)
    : CDialogBase(QString::fromLatin1(DlgCDiaMsgBoxYesNo::kTemplate), parent) {}

int CDiaMsgBoxYesNo::DoModal() {
    if (const std::optional<int> scripted =
            InterceptProgramBox(QStringLiteral("CDiaMsgBoxYesNo"), m_text, Template().caption)) {
        const int result = *scripted & ~kBoxTicked;
        // Unlike an information box, a "no" can be remembered too: IDCANCEL with kBoxTicked sets
        // this to 1.
        m_dontAskAgain = (*scripted & kBoxTicked) ? 1 : 0;
        return result;
    }
    return CDialogBase::DoModal();
}

bool CDiaMsgBoxYesNo::OnInitDialog() {
    SetDlgItemText(DlgCDiaMsgBoxYesNo::Text, m_text);
    CheckDlgButton(DlgCDiaMsgBoxYesNo::CheckDontAsk, m_dontAskAgain != 0);
    return true;
}

void CDiaMsgBoxYesNo::OnOK() {
    m_dontAskAgain = IsDlgButtonChecked(DlgCDiaMsgBoxYesNo::CheckDontAsk) ? 1 : 0;
    EndDialog(IDOK);
}

void CDiaMsgBoxYesNo::OnCancel() {
    m_dontAskAgain = IsDlgButtonChecked(DlgCDiaMsgBoxYesNo::CheckDontAsk) ? 1 : 0;
    EndDialog(IDCANCEL);
}

// Kept apart from OnCancel so that leaving the question is not remembered as a "no", although both
// return IDCANCEL.
void CDiaMsgBoxYesNo::reject() {
    EndDialog(IDCANCEL);
}

void CDiaMsgBoxYesNo::OnHelpKey() {
    SendHelpTopic(0);
}

QWidget* CDiaMsgBoxYesNo::CreateCustomControl(const CControlTemplate& control, QWidget* parent) {
    if (control.kind == QLatin1String("ICON")) return MakeBoxIcon(QStyle::SP_MessageBoxQuestion, parent);
    return nullptr;
}

}  // namespace zv
