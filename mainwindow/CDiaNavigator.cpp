/*
 * Turns the chosen radio button into an operation number and saves it together with the hide flag.
 * In kOperationButtons the index is the operation and the value the control id, for showing as
 * well as for reading the choice.
 */
#include "CDiaNavigator.h"

#include "CSettingsNavigator.h"
#include "DlgCDiaNavigator.h"
#include "HelpTopic.h"
#include "WinTypes.h"

namespace zv {

namespace {

// Radio buttons in the order of the operations.
constexpr int kOperationButtons[] = {1896, 1900, 1901, 1903, 1902, 1905};
constexpr int kHelpTopic = 99;

}  // namespace

CDiaNavigator::CDiaNavigator(CSettingsNavigator& settings, CSettingsStore& store)
    : CDialogBase(QString::fromLatin1(DlgCDiaNavigator::kTemplate)), m_settings(settings), m_store(store) {}

bool CDiaNavigator::OnInitDialog() {
    // A stored number outside 0 to 5 ticks no button; OnOK then keeps it unless the user picks
    // one.
    m_operation = m_settings.GetOperation();
    for (int i = 0; i < static_cast<int>(std::size(kOperationButtons)); ++i)
        CheckDlgButton(kOperationButtons[i], i == m_operation);
    CheckDlgButton(DlgCDiaNavigator::Hide, m_settings.GetHide() != 0);
    return true;
}

void CDiaNavigator::OnOK() {
    // The table position counts, not the id: button 1903 is operation 3, 1902 is operation 4.
    for (int i = 0; i < static_cast<int>(std::size(kOperationButtons)); ++i)
        if (IsDlgButtonChecked(kOperationButtons[i])) m_operation = i;
    m_settings.SetOperation(m_operation);
    m_settings.SetHide(IsDlgButtonChecked(DlgCDiaNavigator::Hide) ? 1 : 0);
    m_settings.Save(m_store);
    EndDialog(IDOK);
}

void CDiaNavigator::OnHelpKey() {
    SendHelpTopic(kHelpTopic);
}

}  // namespace zv
