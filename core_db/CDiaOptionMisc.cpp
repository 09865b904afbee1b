/*
 * Transfers the general settings between the bound option object and the controls, with a file
 * dialog as a second way to fill in the program path. The browse button changes only the edit
 * field; OK moves the fields into the option object and saves it. SetOption has to be called
 * before the page initialises, or the controls stay unfilled.
 */
#include "CDiaOptionMisc.h"

#include <QLineEdit>

#include "COptionMisc.h"
#include "CServices.h"
#include "DlgCDiaOptionMisc.h"
#include "WinTypes.h"

namespace zv {

namespace {
constexpr int kHelpTopic = 100;
constexpr int kMaxProgramPath = 255;
}  // namespace

CDiaOptionMisc::CDiaOptionMisc(QWidget* parent)
    : COptionPage(QString::fromLatin1(DlgCDiaOptionMisc::kTemplate), kHelpTopic, parent) {}

bool CDiaOptionMisc::OnInitDialog() {
    // QLineEdit applies the limit to text set by code as well as to typing: a path of 300
    // characters would appear, and be stored on OK, as its first 255.
    Item<QLineEdit>(DlgCDiaOptionMisc::EditProgram)->setMaxLength(kMaxProgramPath);
    if (m_option) {
        CheckDlgButton(DlgCDiaOptionMisc::CheckCountryState, m_option->GetShowCountryState() != 0);
        SetDlgItemText(DlgCDiaOptionMisc::EditProgram, m_option->GetExtPrg());
        CheckDlgButton(DlgCDiaOptionMisc::CheckLoadPicList, m_option->GetLoadPicList() != 0);
        CheckDlgButton(DlgCDiaOptionMisc::CheckAskSizePos,
                       m_option->GetShowMessageAppCloseSizePosChanged() != 0);
    }
    return true;
}

void CDiaOptionMisc::OnCommand(int id) {
    if (id != DlgCDiaOptionMisc::ButtonProgram) return;
    // Programs carry no file-name extension here, so the dialog offers every file.
    const QString path = CServices::FileDialogs().GetOpenFileName(this, QString(), QString(),
                                                                  QStringLiteral("Alle Dateien (*)"));
    // An empty result keeps the program already entered.
    if (!path.isEmpty()) SetDlgItemText(DlgCDiaOptionMisc::EditProgram, path);
}

void CDiaOptionMisc::OnOK() {
    if (m_option) {
        m_option->SetShowCountryState(IsDlgButtonChecked(DlgCDiaOptionMisc::CheckCountryState) ? 1 : 0);
        m_option->SetExtPrg(GetDlgItemText(DlgCDiaOptionMisc::EditProgram));
        m_option->SetLoadPicList(IsDlgButtonChecked(DlgCDiaOptionMisc::CheckLoadPicList) ? 1 : 0);
        m_option->SetShowMessageAppCloseSizePosChanged(
            IsDlgButtonChecked(DlgCDiaOptionMisc::CheckAskSizePos) ? 1 : 0);
        m_option->Save(Store());
    }
    EndDialog(IDOK);
}

}  // namespace zv
