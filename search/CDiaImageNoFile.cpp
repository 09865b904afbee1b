/*
 * Lets the user choose the scope of the search and remembers the choice in the settings. Opening
 * the dialog loads the stored scope and medium into the members and sets the controls from them;
 * OK reads the controls back, saves and closes. Settings are written only on OK, so cancelling
 * leaves the stored choice alone.
 */
#include "CDiaImageNoFile.h"

#include <QComboBox>
#include <QRadioButton>

#include "CCtrlLoad.h"
#include "CSettingsStore.h"
#include "DlgCDiaImageNoFile.h"
#include "HelpTopic.h"
#include "WinTypes.h"

namespace zv {

namespace {

constexpr int kHelpTopic = 91;
const QString kSection = QStringLiteral("Options");

}  // namespace

// The settings are held by reference and must outlive the dialog.
CDiaImageNoFile::CDiaImageNoFile(const QString& databasePath, CSettingsStore& settings, QWidget* parent)
    : CDialogBase(QString::fromLatin1(DlgCDiaImageNoFile::kTemplate), parent),
      m_databasePath(databasePath),
      m_settings(settings) {}

bool CDiaImageNoFile::OnInitDialog() {
    LoadSettings();
    // Any scope other than 1 shows as all media, so an unexpected stored number still checks one
    // button.
    CheckDlgButton(DlgCDiaImageNoFile::AllMedia, m_searchType != 1);
    CheckDlgButton(DlgCDiaImageNoFile::OneMedium, m_searchType == 1);
    CCtrlLoad::AppendMediumCombo(Item<QComboBox>(DlgCDiaImageNoFile::Medium), m_databasePath,
                                 static_cast<qint16>(m_medium));
    // Both buttons are connected, since a click on either can change whether the medium applies.
    for (int id : {DlgCDiaImageNoFile::AllMedia, DlgCDiaImageNoFile::OneMedium})
        connect(Item<QRadioButton>(id), &QRadioButton::clicked, this, &CDiaImageNoFile::EnableMediumCombo);
    // clicked is not emitted by checking a button in code, so the starting state needs this call.
    EnableMediumCombo();
    return true;
}

void CDiaImageNoFile::LoadSettings() {
    m_searchType = m_settings.GetInt(kSection, QStringLiteral("NoFileType"), 0);
    m_medium = m_settings.GetInt(kSection, QStringLiteral("NoFileMedium"), -1);
}

void CDiaImageNoFile::SaveSettings() {
    m_settings.PutInt(kSection, QStringLiteral("NoFileType"), m_searchType);
    m_settings.PutInt(kSection, QStringLiteral("NoFileMedium"), m_medium);
}

void CDiaImageNoFile::EnableMediumCombo() {
    GetDlgItem(DlgCDiaImageNoFile::Medium)->setEnabled(IsDlgButtonChecked(DlgCDiaImageNoFile::OneMedium));
}

void CDiaImageNoFile::OnOK() {
    m_searchType = IsDlgButtonChecked(DlgCDiaImageNoFile::OneMedium) ? 1 : 0;
    // Without a selection the medium keeps its stored value.
    const auto* combo = Item<QComboBox>(DlgCDiaImageNoFile::Medium);
    // Read even when all media are chosen and the box is disabled, so the medium is remembered for
    // the next time.
    if (combo->currentIndex() >= 0) m_medium = combo->currentData().toInt();
    SaveSettings();
    EndDialog(IDOK);
}

void CDiaImageNoFile::OnHelpKey() {
    SendHelpTopic(kHelpTopic);
}

}  // namespace zv
