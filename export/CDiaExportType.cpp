/*
 * Lets the user choose between marked and all pictures, with the marked ones preset; the choice is
 * stored only in OnOK, so another way out leaves GetSelection at its former value.
 */
#include "CDiaExportType.h"

#include "DlgCDiaExportType.h"
#include "HelpTopic.h"
#include "WinTypes.h"

namespace zv {

namespace {

constexpr int kHelpTopic = 73;

}  // namespace

CDiaExportType::CDiaExportType(QWidget* parent)
    : CDialogBase(QString::fromLatin1(DlgCDiaExportType::kTemplate), parent) {}

bool CDiaExportType::OnInitDialog() {
    CheckDlgButton(DlgCDiaExportType::Marked, true);
    return true;
}

void CDiaExportType::OnOK() {
    m_selection = IsDlgButtonChecked(DlgCDiaExportType::All) ? kAll : kMarked;
    EndDialog(IDOK);
}

void CDiaExportType::OnHelpKey() {
    SendHelpTopic(kHelpTopic);
}

}  // namespace zv
