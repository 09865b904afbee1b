/*
 * Copies four check boxes and one group of three radio buttons between the dialog and the bound
 * option object. The position of a button in kRadioDelete is the value stored for it, so loading
 * and storing both depend on the order of that table.
 */
#include "CDiaOptionDigital.h"

#include "COptionDigital.h"
#include "DlgCDiaOptionDigital.h"
#include "WinTypes.h"

namespace zv {

namespace {
constexpr int kHelpTopic = 47;
// ImageFileDelete 0, 1, 2.
constexpr int kRadioDelete[] = {1862, 1659, 1660};
}  // namespace

CDiaOptionDigital::CDiaOptionDigital(QWidget* parent)
    : COptionPage(QString::fromLatin1(DlgCDiaOptionDigital::kTemplate), kHelpTopic, parent) {}

bool CDiaOptionDigital::OnInitDialog() {
    if (m_option) {
        CheckDlgButton(DlgCDiaOptionDigital::CheckAutoDim, m_option->GetAutoDim() != 0);
        CheckDlgButton(DlgCDiaOptionDigital::CheckAutoFormat, m_option->GetAutoFormat() != 0);
        CheckDlgButton(DlgCDiaOptionDigital::CheckAutoDimWork, m_option->GetAutoDimWork() != 0);
        CheckDlgButton(DlgCDiaOptionDigital::CheckAutoFormatWork, m_option->GetAutoFormatWork() != 0);
        const int choice = m_option->GetImageFileDelete();
        // A stored value outside 0 to 2 leaves the group without a checked button and keeps the
        // index within the table.
        if (choice >= 0 && choice < 3) CheckDlgButton(kRadioDelete[choice], true);
    }
    return true;
}

void CDiaOptionDigital::OnOK() {
    if (m_option) {
        // Stays -1 when no button is checked, and the setter then receives -1.
        int choice = -1;
        for (int i = 0; i < 3; ++i) {
            // With the second button checked, i = 1 matches and choice becomes 1.
            if (IsDlgButtonChecked(kRadioDelete[i])) choice = i;
        }
        m_option->SetAutoDim(IsDlgButtonChecked(DlgCDiaOptionDigital::CheckAutoDim) ? 1 : 0);
        m_option->SetAutoFormat(IsDlgButtonChecked(DlgCDiaOptionDigital::CheckAutoFormat) ? 1 : 0);
        m_option->SetAutoDimWork(IsDlgButtonChecked(DlgCDiaOptionDigital::CheckAutoDimWork) ? 1 : 0);
        m_option->SetAutoFormatWork(IsDlgButtonChecked(DlgCDiaOptionDigital::CheckAutoFormatWork) ? 1 : 0);
        m_option->SetImageFileDelete(choice);
        m_option->Save(Store());
    }
    EndDialog(IDOK);
}

}  // namespace zv
