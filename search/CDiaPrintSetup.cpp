/*
 * Lets the user pick a report template and adjust the texts for one print. Each combo entry shows
 * a template's name and carries its number: the name finds the record again, the number goes to
 * the editor and into the settings. Filling the combo ends by loading the selected template's
 * texts, through the same slot that runs when the user picks another entry. Editing a template is
 * modal and followed by a refill. The edited title and subtitle stay in this dialog's members for
 * the caller and are not written back to the template.
 */
#include "CDiaPrintSetup.h"

#include <QComboBox>
#include <QLineEdit>

#include "CAppData.h"
#include "CCtrlItem.h"
#include "CDiaReportWork.h"
#include "CRecReport.h"
#include "CStringTable.h"
#include "DlgCDiaPrintSetup.h"
#include "HelpTopic.h"
#include "ReportDialogs.h"
#include "StringIds.h"
#include "WinTypes.h"

namespace zv {

namespace {

constexpr int kHelpTopic = 22;
const QString kSection = QStringLiteral("Misc");
const QString kEntry = QStringLiteral("PrnTemplate");
// Title and subtitle as long as the template editor allows, so every template prints unedited.
constexpr int kTitleLength = 80;

}  // namespace

CDiaPrintSetup::CDiaPrintSetup(CAppData& appData, QWidget* parent)
    : CDialogBase(QString::fromLatin1(DlgCDiaPrintSetup::kTemplate), parent), m_appData(appData) {}

QComboBox* CDiaPrintSetup::Templates() const {
    return Item<QComboBox>(DlgCDiaPrintSetup::Template);
}

bool CDiaPrintSetup::OnInitDialog() {
    Item<QLineEdit>(DlgCDiaPrintSetup::Title)->setMaxLength(kTitleLength);
    Item<QLineEdit>(DlgCDiaPrintSetup::Subtitle)->setMaxLength(kTitleLength);
    FillTemplates();
    connect(Templates(), &QComboBox::activated, this, &CDiaPrintSetup::OnTemplateChosen);
    return true;
}

void CDiaPrintSetup::FillTemplates() {
    QComboBox* combo = Templates();
    combo->clear();
    CRecReport reports(m_appData.GetDatabasePath());
    reports.Open();
    std::vector<std::pair<QString, int>> entries;
    // Moving to the first row of an empty table is an engine error.
    if (!reports.IsTableEmpty()) {
        for (reports.MoveFirst(); !reports.IsEOF(); reports.MoveNext())
            entries.emplace_back(reports.RPT_Name, reports.RPT_Nummer);
    }
    AddSortedComboEntries(combo, entries);
    // The default -1 stands for no stored choice; 0 and above are taken as template numbers.
    const int remembered = m_appData.GetSettingsStore().GetInt(kSection, kEntry, -1);
    if (remembered >= 0)
        CCtrlItem::SelectComboByData(combo, remembered);
    else if (combo->count() > 0)
        combo->setCurrentIndex(0);
    // The activated signal reports user choices only, so a selection made in code has to load its
    // texts here.
    OnTemplateChosen();
}

void CDiaPrintSetup::OnTemplateChosen() {
    QComboBox* combo = Templates();
    // An empty combo has index -1, and then both text fields keep what they hold.
    if (combo->currentIndex() < 0) return;
    m_templateName = combo->currentText();
    CRecReport reports(m_appData.GetDatabasePath());
    reports.Open();
    if (!reports.SeekName(m_templateName)) return;
    SetDlgItemText(DlgCDiaPrintSetup::Title, reports.RPT_Title);
    SetDlgItemText(DlgCDiaPrintSetup::Subtitle, reports.RPT_SubTitle);
}

void CDiaPrintSetup::OnCommand(int id) {
    if (id != DlgCDiaPrintSetup::Edit) return;
    if (Templates()->currentIndex() < 0) {
        ReportMessage(this, LoadString(Str::MsgNoReportTemplates), MB_ICONWARNING);
        return;
    }
    CDiaReportWork editor(m_appData.GetDatabasePath(), this);
    editor.SetReportNumber(static_cast<qint16>(CCtrlItem::GetComboSelectedData(Templates())));
    editor.DoModal();
    // The editor may have stored other titles, so the entries and the shown texts are read afresh.
    FillTemplates();
}

void CDiaPrintSetup::OnOK() {
    m_title = GetDlgItemText(DlgCDiaPrintSetup::Title);
    m_subtitle = GetDlgItemText(DlgCDiaPrintSetup::Subtitle);
    if (Templates()->currentIndex() < 0) {
        ReportMessage(this, LoadString(Str::MsgNoReportTemplates), MB_ICONWARNING);
        // Ends like Cancel: there is nothing to print with.
        m_templateName.clear();
        EndDialog(IDCANCEL);
        return;
    }
    m_templateName = Templates()->currentText();
    // The number is stored, not the name, so a renamed template is still found at the next print.
    m_appData.GetSettingsStore().PutInt(kSection, kEntry, CCtrlItem::GetComboSelectedData(Templates()));
    EndDialog(IDOK);
}

void CDiaPrintSetup::OnHelpKey() {
    SendHelpTopic(kHelpTopic);
}

}  // namespace zv
