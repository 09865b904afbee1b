#include "CDiaOptionBildNr.h"

#include <QCheckBox>
#include <QLineEdit>

#include "COptionBildNr.h"
#include "OptionPageChecks.h"
#include "WinTypes.h"

namespace zv {

namespace {
constexpr int kHelpTopic = 46;
constexpr int kCheckLeadingZeros = 1586;
constexpr int kLabelLength = 1637;
constexpr int kEditLength = 1450;
constexpr int kCheckIncrement = 1633;
constexpr int kMaxLengthText = 6;
}  // namespace

CDiaOptionBildNr::CDiaOptionBildNr(QWidget* parent)
    : COptionPage(QStringLiteral("CDiaOptionBildNr"), kHelpTopic, parent) {}

bool CDiaOptionBildNr::OnInitDialog() {
    Item<QLineEdit>(kEditLength)->setMaxLength(kMaxLengthText);
    if (m_option) {
        CheckDlgButton(kCheckIncrement, m_option->GetBildNrIncOn() != 0);
        SetDlgItemInt(kEditLength, m_option->GetLen());
        CheckDlgButton(kCheckLeadingZeros, m_option->GetNull() != 0);
    }
    connect(Item<QCheckBox>(kCheckLeadingZeros), &QCheckBox::toggled, this, [this] { EnableLength(); });
    EnableLength();
    return true;
}

void CDiaOptionBildNr::EnableLength() {
    const bool on = IsDlgButtonChecked(kCheckLeadingZeros);
    EnableDlgItem(kLabelLength, on);
    EnableDlgItem(kEditLength, on);
}

void CDiaOptionBildNr::OnOK() {
    const bool leadingZeros = IsDlgButtonChecked(kCheckLeadingZeros);
    int length = 0;
    const CInputCheck check = CheckPictureNumberLength(leadingZeros, GetDlgItemText(kEditLength), &length);
    if (!check.Passed()) {
        Refuse(check, MB_ICONINFORMATION);
        return;
    }
    if (m_option) {
        m_option->SetNull(leadingZeros ? 1 : 0);
        if (leadingZeros) m_option->SetLen(static_cast<std::int16_t>(length));
        m_option->SetBildNrIncOn(IsDlgButtonChecked(kCheckIncrement) ? 1 : 0);
        m_option->Save(Store());
    }
    EndSaved();
}

}  // namespace zv
