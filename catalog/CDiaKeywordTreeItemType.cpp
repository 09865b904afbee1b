/*
 * Offers two radio choices and keeps the answer as 0 or 1. The stored kind presets the buttons on
 * opening and changes only on OK, so a cancelled dialog still reports the earlier value.
 */
#include "CDiaKeywordTreeItemType.h"

#include "DlgCDiaKeywordTreeItemType.h"
#include "HelpTopic.h"
#include "WinTypes.h"

namespace zv {

namespace {

constexpr int kHelpTopic = 113;

}  // namespace

CDiaKeywordTreeItemType::CDiaKeywordTreeItemType(QWidget* parent)
    : CDialogBase(QString::fromLatin1(DlgCDiaKeywordTreeItemType::kTemplate), parent) {}

bool CDiaKeywordTreeItemType::OnInitDialog() {
    CheckDlgButton(
        m_kind == 0 ? DlgCDiaKeywordTreeItemType::KindKeyword : DlgCDiaKeywordTreeItemType::KindText, true);
    return true;
}

void CDiaKeywordTreeItemType::OnOK() {
    m_kind = IsDlgButtonChecked(DlgCDiaKeywordTreeItemType::KindText) ? 1 : 0;
    EndDialog(IDOK);
}

void CDiaKeywordTreeItemType::OnHelpKey() {
    SendHelpTopic(kHelpTopic);
}

}  // namespace zv
