#include "CDiaKeywordTreeItemType.h"

#include "HelpTopic.h"
#include "WinTypes.h"

namespace zv {

namespace {

constexpr int kKeyword = 1845;
constexpr int kText = 1846;
constexpr int kHelpTopic = 113;

}  // namespace

CDiaKeywordTreeItemType::CDiaKeywordTreeItemType(QWidget* parent)
    : CDialogBase(QStringLiteral("CDiaKeywordTreeItemType"), parent) {}

bool CDiaKeywordTreeItemType::OnInitDialog() {
    CheckDlgButton(m_kind == 0 ? kKeyword : kText, true);
    return true;
}

void CDiaKeywordTreeItemType::OnOK() {
    m_kind = IsDlgButtonChecked(kText) ? 1 : 0;
    EndDialog(IDOK);
}

void CDiaKeywordTreeItemType::OnHelpKey() {
    SendHelpTopic(kHelpTopic);
}

}  // namespace zv
