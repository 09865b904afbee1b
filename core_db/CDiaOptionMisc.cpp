#include "CDiaOptionMisc.h"

#include <QLineEdit>

#include "COptionMisc.h"
#include "CServices.h"
#include "WinTypes.h"

namespace zv {

namespace {
constexpr int kHelpTopic = 100;
constexpr int kCheckCountryState = 1586;
constexpr int kEditProgram = 1450;
constexpr int kButtonProgram = 1973;
constexpr int kCheckLoadPicList = 1984;
constexpr int kCheckAskSizePos = 2037;
constexpr int kMaxProgramPath = 255;
}  // namespace

CDiaOptionMisc::CDiaOptionMisc(QWidget* parent)
    : COptionPage(QStringLiteral("CDiaOptionMisc"), kHelpTopic, parent) {}

bool CDiaOptionMisc::OnInitDialog() {
    Item<QLineEdit>(kEditProgram)->setMaxLength(kMaxProgramPath);
    if (m_option) {
        CheckDlgButton(kCheckCountryState, m_option->GetShowCountryState() != 0);
        SetDlgItemText(kEditProgram, m_option->GetExtPrg());
        CheckDlgButton(kCheckLoadPicList, m_option->GetLoadPicList() != 0);
        CheckDlgButton(kCheckAskSizePos, m_option->GetShowMessageAppCloseSizePosChanged() != 0);
    }
    return true;
}

void CDiaOptionMisc::OnCommand(int id) {
    if (id != kButtonProgram) return;
    // Programs carry no file-name extension here, so the dialog offers every file.
    const QString path = CServices::FileDialogs().GetOpenFileName(this, QString(), QString(),
                                                                  QStringLiteral("Alle Dateien (*)"));
    if (!path.isEmpty()) SetDlgItemText(kEditProgram, path);
}

void CDiaOptionMisc::OnOK() {
    if (m_option) {
        m_option->SetShowCountryState(IsDlgButtonChecked(kCheckCountryState) ? 1 : 0);
        m_option->SetExtPrg(GetDlgItemText(kEditProgram));
        m_option->SetLoadPicList(IsDlgButtonChecked(kCheckLoadPicList) ? 1 : 0);
        m_option->SetShowMessageAppCloseSizePosChanged(IsDlgButtonChecked(kCheckAskSizePos) ? 1 : 0);
        m_option->Save(Store());
    }
    EndSaved();
}

}  // namespace zv
