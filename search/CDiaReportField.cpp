/*
 * Edits the type, width and title of one field without touching the database. The caller sets the
 * starting values before running the dialog and reads them back after OK. The members change only
 * once the width has passed its check, so after Cancel they still hold the starting values.
 */
#include "CDiaReportField.h"

#include <QComboBox>
#include <QLineEdit>

#include "CCtrlItem.h"
#include "CFieldName.h"
#include "CSpinButton.h"
#include "CStringTable.h"
#include "DlgCDiaReportField.h"
#include "HelpTopic.h"
#include "ReportDialogs.h"
#include "StringIds.h"
#include "WinTypes.h"

namespace zv {

namespace {

constexpr int kHelpTopic = 10;
// Both limits serve the spin button and the check on OK, so the two accept the same range.
constexpr int kMinWidth = 5;
constexpr int kMaxWidth = 300;
constexpr int kDigitalImage = 255;

}  // namespace

CDiaReportField::CDiaReportField(QWidget* parent)
    : CDialogBase(QString::fromLatin1(DlgCDiaReportField::kTemplate), parent) {}

bool CDiaReportField::OnInitDialog() {
    const CFieldName names;
    std::vector<std::pair<QString, int>> entries;
    // Numbers for which no name comes back are left out of the choice.
    for (int type = 1; type <= 59; ++type) {
        const QString name = names.GetName(static_cast<std::uint32_t>(type));
        if (!name.isEmpty()) entries.emplace_back(name, type);
    }
    // This type lies outside the loop's range and takes its name from the string table, so it is
    // added by hand before the entries are sorted.
    entries.emplace_back(LoadString(Str::FieldDigitalImage), kDigitalImage);
    auto* combo = Item<QComboBox>(DlgCDiaReportField::FieldType);
    AddSortedComboEntries(combo, std::move(entries));
    // A type without an entry (the default 0) selects the first one.
    CCtrlItem::SelectComboByData(combo, m_type);
    Item<QLineEdit>(DlgCDiaReportField::Width)->setMaxLength(10);
    Item<QLineEdit>(DlgCDiaReportField::Title)->setMaxLength(30);
    SetDlgItemText(DlgCDiaReportField::Width, QString::number(m_width));
    SetDlgItemText(DlgCDiaReportField::Title, m_title);
    connect(Item<CSpinButton>(DlgCDiaReportField::WidthSpin), &CSpinButton::Stepped, this,
            &CDiaReportField::OnSpin);
    return true;
}

void CDiaReportField::OnSpin(int delta) {
    const std::optional<int> width = WholeNumber(GetDlgItemText(DlgCDiaReportField::Width));
    // While the text is not a whole number there is nothing to step from, so it stays as typed.
    if (!width) return;
    // Clamping also pulls in a typed value that was out of range: with a step of 1, 300 stays 300
    // and 2 becomes 5.
    SetDlgItemText(DlgCDiaReportField::Width,
                   QString::number(std::clamp(*width + delta, kMinWidth, kMaxWidth)));
}

void CDiaReportField::OnOK() {
    const QString text = GetDlgItemText(DlgCDiaReportField::Width).trimmed();
    const std::optional<int> width = WholeNumber(text);
    // An empty text gets its own message. Text that is no whole number shares the range message
    // with values such as 4 or 301.
    if (text.isEmpty() || !width || *width < kMinWidth || *width > kMaxWidth) {
        ReportMessage(this, LoadString(text.isEmpty() ? Str::MsgWidthMissing : Str::MsgWidthRange),
                      MB_ICONWARNING);
        GotoDlgCtrl(DlgCDiaReportField::Width);
        return;
    }
    m_type = CCtrlItem::GetComboSelectedData(Item<QComboBox>(DlgCDiaReportField::FieldType));
    m_width = *width;
    m_title = GetDlgItemText(DlgCDiaReportField::Title);
    EndDialog(IDOK);
}

void CDiaReportField::OnHelpKey() {
    SendHelpTopic(kHelpTopic);
}

}  // namespace zv
