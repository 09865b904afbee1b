/*
 * Shows one check box per CDataField flag and stores them on OK. Both directions loop over the
 * flags and take the box id from CDataField::Info, so the page needs no table of its own. If no
 * application data is installed at construction, the pointer stays null and OK merely closes the
 * page.
 */
#include "CDiaOptionFeld.h"

#include "CAppData.h"
#include "CDataField.h"
#include "DlgCDiaOptionFeld.h"
#include "WinTypes.h"

namespace zv {

namespace {
constexpr int kHelpTopic = 21;
}

CDiaOptionFeld::CDiaOptionFeld(QWidget* parent)
    : COptionPage(QString::fromLatin1(DlgCDiaOptionFeld::kTemplate), kHelpTopic, parent),
      m_dataField(CAppData::Installed() ? &CAppData::Installed()->GetDataField() : nullptr) {}

bool CDiaOptionFeld::OnInitDialog() {
    if (m_dataField) {
        for (int f = 0; f < CDataField::kFlagCount; ++f) {
            // The cast relies on the Flag values running from 0 to kFlagCount - 1 without gaps.
            const auto flag = static_cast<CDataField::Flag>(f);
            CheckDlgButton(CDataField::Info(flag).checkBoxId, m_dataField->Get(flag) != 0);
        }
    }
    return true;
}

void CDiaOptionFeld::OnOK() {
    if (m_dataField) {
        for (int f = 0; f < CDataField::kFlagCount; ++f) {
            const auto flag = static_cast<CDataField::Flag>(f);
            m_dataField->Set(flag, IsDlgButtonChecked(CDataField::Info(flag).checkBoxId) ? 1 : 0);
        }
        m_dataField->Save(Store());
    }
    EndDialog(IDOK);
}

}  // namespace zv
