/*
 * Shows a switch and a medium list from the shared import settings and writes both back on
 * CheckAndSave. EnableMedium ties the list and its label to the switch.
 */
#include "CDiaImportStep45.h"

#include <QAbstractButton>
#include <QComboBox>

#include "CCtrlItem.h"
#include "CCtrlLoad.h"
#include "CKvImportOption.h"
#include "DlgCDiaImportStep45.h"

namespace zv {

namespace {

constexpr int kHelpTopic = 98;
constexpr int kImportSettings = 1;

}  // namespace

CDiaImportStep45::CDiaImportStep45(CKvImportOption& settings, CSettingsStore& store, QWidget* parent)
    : CWizardPage(QString::fromLatin1(DlgCDiaImportStep45::kTemplate), kHelpTopic, parent),
      m_settings(settings),
      m_store(store) {}

bool CDiaImportStep45::OnInitDialog() {
    auto* media = Item<QComboBox>(DlgCDiaImportStep45::Medium);
    CCtrlLoad::FillMediumCombo(media, true);
    // The list must be filled first, since the stored medium is looked up among its entries.
    CCtrlItem::SelectComboByData(media, m_settings.GetMediumNr());
    CheckDlgButton(DlgCDiaImportStep45::AssignMedium, m_settings.GetMediumOn() != 0);
    // Sets the starting state by hand, because clicked is emitted for a user's click and not for a
    // check set by code.
    EnableMedium();
    connect(Item<QAbstractButton>(DlgCDiaImportStep45::AssignMedium), &QAbstractButton::clicked, this,
            &CDiaImportStep45::EnableMedium);
    return true;
}

void CDiaImportStep45::EnableMedium() {
    const bool on = IsDlgButtonChecked(DlgCDiaImportStep45::AssignMedium);
    EnableDlgItem(DlgCDiaImportStep45::MediumLabel, on);
    EnableDlgItem(DlgCDiaImportStep45::Medium, on);
}

bool CDiaImportStep45::CheckAndSave() {
    m_settings.SetMediumOn(IsDlgButtonChecked(DlgCDiaImportStep45::AssignMedium) ? 1 : 0);
    // The medium is stored even with the switch off, so the choice is kept for later.
    m_settings.SetMediumNr(CCtrlItem::GetComboSelectedData(Item<QComboBox>(DlgCDiaImportStep45::Medium)));
    m_settings.Save(m_store, kImportSettings);
    return true;
}

}  // namespace zv
