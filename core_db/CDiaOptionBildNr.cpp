/*
 * Loads the bound option object into the controls in OnInitDialog and writes it back in OnOK, once
 * the length text has passed its check. The leading-zeros box governs the length field: it enables
 * the field and decides whether the length is stored. SetOption has to come before the page
 * initialises; with no object bound, nothing is loaded or stored.
 */
#include "CDiaOptionBildNr.h"

#include <QCheckBox>
#include <QLineEdit>

#include "COptionBildNr.h"
#include "DlgCDiaOptionBildNr.h"
#include "OptionPageChecks.h"
#include "WinTypes.h"

namespace zv {

namespace {
constexpr int kHelpTopic = 46;
constexpr int kMaxLengthText = 6;
}  // namespace

CDiaOptionBildNr::CDiaOptionBildNr(QWidget* parent)
    : COptionPage(QString::fromLatin1(DlgCDiaOptionBildNr::kTemplate), kHelpTopic, parent) {}

bool CDiaOptionBildNr::OnInitDialog() {
    Item<QLineEdit>(DlgCDiaOptionBildNr::EditLength)->setMaxLength(kMaxLengthText);
    if (m_option) {
        CheckDlgButton(DlgCDiaOptionBildNr::CheckIncrement, m_option->GetBildNrIncOn() != 0);
        SetDlgItemInt(DlgCDiaOptionBildNr::EditLength, m_option->GetLen());
        CheckDlgButton(DlgCDiaOptionBildNr::CheckLeadingZeros, m_option->GetNull() != 0);
    }
    connect(Item<QCheckBox>(DlgCDiaOptionBildNr::CheckLeadingZeros), &QCheckBox::toggled, this,
            [this] { EnableLength(); });
    // The box was set before the connection existed, so this call brings the length field in line
    // with the loaded state.
    EnableLength();
    return true;
}

void CDiaOptionBildNr::EnableLength() {
    const bool on = IsDlgButtonChecked(DlgCDiaOptionBildNr::CheckLeadingZeros);
    EnableDlgItem(DlgCDiaOptionBildNr::LabelLength, on);
    EnableDlgItem(DlgCDiaOptionBildNr::EditLength, on);
}

void CDiaOptionBildNr::OnOK() {
    const bool leadingZeros = IsDlgButtonChecked(DlgCDiaOptionBildNr::CheckLeadingZeros);
    int length = 0;
    const CInputCheck check =
        CheckPictureNumberLength(leadingZeros, GetDlgItemText(DlgCDiaOptionBildNr::EditLength), &length);
    // Refusal comes before the first setter, so a bad length leaves the option object untouched
    // and the page open.
    if (!check.Passed()) {
        Refuse(check, MB_ICONINFORMATION);
        return;
    }
    if (m_option) {
        m_option->SetNull(leadingZeros ? 1 : 0);
        // With the box off, the length stored earlier is kept.
        if (leadingZeros) m_option->SetLen(static_cast<std::int16_t>(length));
        m_option->SetBildNrIncOn(IsDlgButtonChecked(DlgCDiaOptionBildNr::CheckIncrement) ? 1 : 0);
        m_option->Save(Store());
    }
    EndDialog(IDOK);
}

}  // namespace zv
