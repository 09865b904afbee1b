#include "CDiaOptionDigital.h"

#include "COptionDigital.h"
#include "WinTypes.h"

namespace zv {

namespace {
constexpr int kHelpTopic = 47;
constexpr int kCheckAutoDim = 1586;
constexpr int kCheckAutoFormat = 1587;
constexpr int kCheckAutoDimWork = 1588;
constexpr int kCheckAutoFormatWork = 1589;
// ImageFileDelete 0, 1, 2.
constexpr int kRadioDelete[] = {1862, 1659, 1660};
}  // namespace

CDiaOptionDigital::CDiaOptionDigital(QWidget* parent)
    : COptionPage(QStringLiteral("CDiaOptionDigital"), kHelpTopic, parent) {}

bool CDiaOptionDigital::OnInitDialog() {
    if (m_option) {
        CheckDlgButton(kCheckAutoDim, m_option->GetAutoDim() != 0);
        CheckDlgButton(kCheckAutoFormat, m_option->GetAutoFormat() != 0);
        CheckDlgButton(kCheckAutoDimWork, m_option->GetAutoDimWork() != 0);
        CheckDlgButton(kCheckAutoFormatWork, m_option->GetAutoFormatWork() != 0);
        const int choice = m_option->GetImageFileDelete();
        if (choice >= 0 && choice < 3) CheckDlgButton(kRadioDelete[choice], true);
    }
    return true;
}

void CDiaOptionDigital::OnOK() {
    if (m_option) {
        int choice = -1;
        for (int i = 0; i < 3; ++i) {
            if (IsDlgButtonChecked(kRadioDelete[i])) choice = i;
        }
        m_option->SetAutoDim(IsDlgButtonChecked(kCheckAutoDim) ? 1 : 0);
        m_option->SetAutoFormat(IsDlgButtonChecked(kCheckAutoFormat) ? 1 : 0);
        m_option->SetAutoDimWork(IsDlgButtonChecked(kCheckAutoDimWork) ? 1 : 0);
        m_option->SetAutoFormatWork(IsDlgButtonChecked(kCheckAutoFormatWork) ? 1 : 0);
        m_option->SetImageFileDelete(choice);
        m_option->Save(Store());
    }
    EndSaved();
}

}  // namespace zv
