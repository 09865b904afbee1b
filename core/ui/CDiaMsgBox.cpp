#include "CDiaMsgBox.h"

#include "HelpTopic.h"
#include "ProgramBoxes.h"
#include "WinTypes.h"

namespace zv {
namespace {

constexpr int kText = 1877;
constexpr int kButtonYes = 1873;
constexpr int kButtonNo = 1874;
constexpr int kButtonYesAll = 1875;
constexpr int kButtonNoAll = 1876;

}  // namespace

CDiaMsgBox::CDiaMsgBox(QWidget* parent) : CDialogBase(QStringLiteral("CDiaMsgBox"), parent) {}

int CDiaMsgBox::DoModal() {
    if (const std::optional<int> scripted =
            InterceptProgramBox(QStringLiteral("CDiaMsgBox"), m_text, Template().caption)) {
        m_answer = static_cast<short>(*scripted);
        return IDCANCEL;
    }
    return CDialogBase::DoModal();
}

bool CDiaMsgBox::OnInitDialog() {
    SetDlgItemText(kText, m_text);
    return true;
}

void CDiaMsgBox::OnCommand(int id) {
    switch (id) {
        case kButtonYes:
            m_answer = kYes;
            break;
        case kButtonYesAll:
            m_answer = kYesAll;
            break;
        case kButtonNo:
            m_answer = kNo;
            break;
        case kButtonNoAll:
            m_answer = kNoAll;
            break;
        default:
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
