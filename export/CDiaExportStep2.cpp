/*
 * Lets the user choose the delimiters, the qualifier and the treatment of line breaks for the text
 * export. kDelimiters ties the delimiter controls to the settings and does their showing, reading
 * and checking; the remaining controls are handled here. Clicks on the radio buttons and the line
 * break box lead to EnableControls, and CheckAndSave moves the choices into the shared settings
 * when the page is left.
 */
#include "CDiaExportStep2.h"

#include <QAbstractButton>
#include <QLineEdit>

#include "CKvImportOption.h"
#include "DlgCDiaExportStep2.h"
#include "KvDelimiterControls.h"

namespace zv {

namespace {

constexpr int kHelpTopic = 70;
constexpr int kExportSettings = 0;
constexpr int kOwnDelimiterLength = 3;
// In both groups the radio for an own delimiter comes last, in the same order of choices, with its
// edit named separately.
const CKvDelimiterControls kDelimiters{
    .fieldRadios = {DlgCDiaExportStep2::FieldTab, DlgCDiaExportStep2::FieldSemicolon,
                    DlgCDiaExportStep2::FieldComma, DlgCDiaExportStep2::FieldSpace,
                    DlgCDiaExportStep2::FieldOwn},
    .fieldOwn = DlgCDiaExportStep2::FieldOwnText,
    .keyRadios = {DlgCDiaExportStep2::KeyTab, DlgCDiaExportStep2::KeySemicolon, DlgCDiaExportStep2::KeyComma,
                  DlgCDiaExportStep2::KeySpace, DlgCDiaExportStep2::KeyOwn},
    .keyOwn = DlgCDiaExportStep2::KeyOwnText,
    .qualifier = DlgCDiaExportStep2::Qualifier};

}  // namespace

CDiaExportStep2::CDiaExportStep2(CKvImportOption& settings, CSettingsStore& store, QWidget* parent)
    : CWizardPage(QString::fromLatin1(DlgCDiaExportStep2::kTemplate), kHelpTopic, parent),
      m_settings(settings),
      m_store(store) {}

bool CDiaExportStep2::OnInitDialog() {
    for (int id : {DlgCDiaExportStep2::FieldOwnText, DlgCDiaExportStep2::KeyOwnText})
        Item<QLineEdit>(id)->setMaxLength(kOwnDelimiterLength);
    Item<QLineEdit>(DlgCDiaExportStep2::LineBreakSign)->setMaxLength(10);
    kDelimiters.Show(*this, m_settings);
    CheckDlgButton(DlgCDiaExportStep2::FirstLineNames, m_settings.GetFirstLineName() != 0);
    CheckDlgButton(DlgCDiaExportStep2::ReplaceCrLf, m_settings.GetReplaceCrLf() != 0);
    SetDlgItemText(DlgCDiaExportStep2::LineBreakSign, m_settings.GetLineFeedSign());
    // Needs the button states set above. It is called by hand because clicked is not emitted when
    // a button is checked from code.
    EnableControls();
    for (const auto* group : {&kDelimiters.fieldRadios, &kDelimiters.keyRadios})
        for (int id : *group)
            connect(Item<QAbstractButton>(id), &QAbstractButton::clicked, this,
                    &CDiaExportStep2::EnableControls);
    connect(Item<QAbstractButton>(DlgCDiaExportStep2::ReplaceCrLf), &QAbstractButton::clicked, this,
            &CDiaExportStep2::EnableControls);
    return true;
}

void CDiaExportStep2::EnableControls() {
    kDelimiters.EnableOwnEdits(*this);
    // A sign replaces line breaks only while they do not become blanks.
    const bool sign = !IsDlgButtonChecked(DlgCDiaExportStep2::ReplaceCrLf);
    EnableDlgItem(DlgCDiaExportStep2::LineBreakLabel, sign);
    EnableDlgItem(DlgCDiaExportStep2::LineBreakSign, sign);
}

bool CDiaExportStep2::CheckAndSave() {
    // The input is gathered in a copy, so a refusal below leaves the shared settings as they were.
    // Starting from the current settings also carries along what this page does not show, such as
    // the file name from page 1.
    CKvImportOption choices = m_settings;
    kDelimiters.Read(*this, choices);
    // Refuse returns true when the delimiters cannot be accepted; the page then stays.
    if (kDelimiters.Refuse(*this, choices)) return false;
    choices.SetFirstLineName(IsDlgButtonChecked(DlgCDiaExportStep2::FirstLineNames) ? 1 : 0);
    choices.SetReplaceCrLf(IsDlgButtonChecked(DlgCDiaExportStep2::ReplaceCrLf) ? 1 : 0);
    // Read even while the edit is disabled, so the sign is still there when the user later turns
    // the replacement by blanks off.
    choices.SetLineFeedSign(GetDlgItemText(DlgCDiaExportStep2::LineBreakSign));
    m_settings = choices;
    m_settings.Save(m_store, kExportSettings);
    return true;
}

}  // namespace zv
