/*
 * Carries the numbering choices between the shared import settings and the page's controls.
 * OnInitDialog fills the controls from the settings; CheckAndSave goes the other way and ends with
 * Save. The number is parsed before the first setter runs, so a refused entry leaves the settings
 * and the store as they were.
 */
#include "CDiaImportStep4.h"

#include <QLineEdit>

#include "CKvImportOption.h"
#include "CServices.h"
#include "CStringTable.h"
#include "DlgCDiaImportStep4.h"
#include "KvPreview.h"
#include "StringIds.h"
#include "WinTypes.h"

namespace zv {

namespace {

constexpr int kHelpTopic = 62;
constexpr int kImportSettings = 1;
// The radio buttons in mode order.
constexpr int kModeRadios[] = {DlgCDiaImportStep4::ModeOverwrite, DlgCDiaImportStep4::ModeAsk,
                               DlgCDiaImportStep4::ModeKeep};

}  // namespace

CDiaImportStep4::CDiaImportStep4(CKvImportOption& settings, CSettingsStore& store, QWidget* parent)
    : CWizardPage(QString::fromLatin1(DlgCDiaImportStep4::kTemplate), kHelpTopic, parent),
      m_settings(settings),
      m_store(store) {}

bool CDiaImportStep4::OnInitDialog() {
    Item<QLineEdit>(DlgCDiaImportStep4::NumberPrefix)->setMaxLength(10);
    Item<QLineEdit>(DlgCDiaImportStep4::FirstNumber)->setMaxLength(12);
    // The loop index is the stored mode, so the order of kModeRadios is part of the saved format.
    // A stored mode outside 0..2 checks no button here, and with none checked CheckAndSave keeps
    // the old value.
    for (int mode = 0; mode < 3; ++mode)
        CheckDlgButton(kModeRadios[mode], mode == m_settings.GetNumberIntoDB());
    SetDlgItemText(DlgCDiaImportStep4::NumberPrefix, m_settings.GetNumberTxt());
    SetDlgItemText(DlgCDiaImportStep4::FirstNumber, QString::number(m_settings.GetNumberFirst()));
    return true;
}

bool CDiaImportStep4::CheckAndSave() {
    int first = 0;
    if (!ParseKvFirstNumber(GetDlgItemText(DlgCDiaImportStep4::FirstNumber), &first)) {
        ZvMessageBox(this, LoadString(Str::MsgPositiveWholeNumber), LoadString(Str::CaptionInformation),
                     MB_OK | MB_ICONINFORMATION);
        GotoDlgCtrl(DlgCDiaImportStep4::FirstNumber);
        return false;
    }
    m_settings.SetNumberTxt(GetDlgItemText(DlgCDiaImportStep4::NumberPrefix));
    for (int mode = 0; mode < 3; ++mode)
        if (IsDlgButtonChecked(kModeRadios[mode])) m_settings.SetNumberIntoDB(mode);
    m_settings.SetNumberFirst(first);
    m_settings.Save(m_store, kImportSettings);
    return true;
}

}  // namespace zv
