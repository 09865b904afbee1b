/*
 * Puts a question with four buttons and keeps the pressed one as the answer. DoModal first offers
 * the question to InterceptProgramBox; a scripted value becomes the answer and no window opens.
 * Otherwise OnCommand stores the answer and closes the dialog, so callers must read GetAnswer, as
 * the return value does not tell the buttons apart.
 */
#include "CDiaMsgBox.h"

#include "DlgCDiaMsgBox.h"
#include "HelpTopic.h"
#include "ProgramBoxes.h"
#include "WinTypes.h"

namespace zv {
namespace {}  // namespace

CDiaMsgBox::CDiaMsgBox(QWidget* parent)
    : CDialogBase(QString::fromLatin1(DlgCDiaMsgBox::kTemplate), parent) {}

int CDiaMsgBox::DoModal() {
    if (const std::optional<int> scripted =
            InterceptProgramBox(QStringLiteral("CDiaMsgBox"), m_text, Template().caption)) {
        // The scripted number is taken as an Answer value: 2 stands for kYesAll.
        m_answer = static_cast<short>(*scripted);
        return IDCANCEL;
    }
    return CDialogBase::DoModal();
}

bool CDiaMsgBox::OnInitDialog() {
    SetDlgItemText(DlgCDiaMsgBox::Text, m_text);
    return true;
}

void CDiaMsgBox::OnCommand(int id) {
    switch (id) {
        case DlgCDiaMsgBox::ButtonYes:
            m_answer = kYes;
            break;
        case DlgCDiaMsgBox::ButtonYesAll:
            m_answer = kYesAll;
            break;
        case DlgCDiaMsgBox::ButtonNo:
            m_answer = kNo;
            break;
        case DlgCDiaMsgBox::ButtonNoAll:
            m_answer = kNoAll;
            break;
        default:
            // Other ids leave the answer alone and the dialog open.
            return;
    }
    EndDialog(IDCANCEL);
}

void CDiaMsgBox::OnHelpKey() {
    SendHelpTopic(0);
}

QWidget* CDiaMsgBox::CreateCustomControl(const CControlTemplate& control, QWidget* parent) {
    if (control.kind == QLatin1String("ICON")) return MakeBoxIcon(QStyle::SP_MessageBoxQuestion, parent);
    return nullptr;
}

}  // namespace zv
