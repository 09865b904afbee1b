/*
 * Collects how the text file is to be split and shows at once what the choices do to its first
 * records. Choices() reads the controls into a copy of the shared settings; FillPreview feeds that
 * copy to a text source, and CheckAndSave makes it the real settings once it passes the checks.
 * Trying out delimiters therefore changes nothing outside the page until it is left. The file name
 * comes from the shared settings, so the file page has to be saved first.
 */
#include "CDiaImportStep2.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QEvent>
#include <QLineEdit>
#include <QTreeWidget>

#include "CKvImportFilterText.h"
#include "CStringTable.h"
#include "DlgCDiaImportStep2.h"
#include "KvDelimiterControls.h"
#include "KvPreview.h"
#include "StringIds.h"

namespace zv {

namespace {

constexpr int kHelpTopic = 60;
constexpr int kImportSettings = 1;
constexpr int kPreviewColumnWidth = 100;
// One table of control ids serves showing, enabling, reading and checking the delimiters. Both
// radio groups keep the same order: tab, semicolon, comma, space, own.
const CKvDelimiterControls kDelimiterControls{
    .fieldRadios = {DlgCDiaImportStep2::FieldTab, DlgCDiaImportStep2::FieldSemicolon,
                    DlgCDiaImportStep2::FieldComma, DlgCDiaImportStep2::FieldSpace,
                    DlgCDiaImportStep2::FieldOwn},
    .fieldOwn = DlgCDiaImportStep2::FieldOwnText,
    .keyRadios = {DlgCDiaImportStep2::KeyTab, DlgCDiaImportStep2::KeySemicolon, DlgCDiaImportStep2::KeyComma,
                  DlgCDiaImportStep2::KeySpace, DlgCDiaImportStep2::KeyOwn},
    .keyOwn = DlgCDiaImportStep2::KeyOwnText,
    .qualifier = DlgCDiaImportStep2::Qualifier};

}  // namespace

CDiaImportStep2::CDiaImportStep2(CKvImportOption& settings, CSettingsStore& store, QWidget* parent)
    : CWizardPage(QString::fromLatin1(DlgCDiaImportStep2::kTemplate), kHelpTopic, parent),
      m_settings(settings),
      m_store(store) {}

bool CDiaImportStep2::OnInitDialog() {
    // An own delimiter is a single character.
    for (int id : {DlgCDiaImportStep2::FieldOwnText, DlgCDiaImportStep2::KeyOwnText})
        Item<QLineEdit>(id)->setMaxLength(1);
    Item<QLineEdit>(DlgCDiaImportStep2::LineBreakSign)->setMaxLength(10);
    kDelimiterControls.Show(*this, m_settings);
    CheckDlgButton(DlgCDiaImportStep2::LineBreakOn, m_settings.GetReplaceCrLf() != 0);
    SetDlgItemText(DlgCDiaImportStep2::LineBreakSign, m_settings.GetLineFeedSign());
    CheckDlgButton(DlgCDiaImportStep2::FirstLineNames, m_settings.GetFirstLineName() != 0);
    auto* codePages = Item<QComboBox>(DlgCDiaImportStep2::CodePage);
    codePages->addItem(LoadString(Str::TextCodePageAuto), CKvImportOption::kCodePageGuess);
    codePages->addItem(LoadString(Str::TextCodePage1252), CKvImportOption::kCodePage1252);
    codePages->addItem(LoadString(Str::TextCodePageUtf8), CKvImportOption::kCodePageUtf8);
    // findData gives -1 for a stored code page that is not in the list; qMax turns that into 0,
    // the automatic entry.
    codePages->setCurrentIndex(qMax(0, codePages->findData(m_settings.GetCodePage())));
    // Has to follow the calls that set the radio buttons and the line-break box, since it reads
    // their state.
    EnableOwnEdits();

    // clicked and activated come from user action, not from setChecked or setCurrentIndex, so
    // filling the controls above starts no preview.
    for (const auto* group : {&kDelimiterControls.fieldRadios, &kDelimiterControls.keyRadios}) {
        for (int id : *group) {
            connect(Item<QAbstractButton>(id), &QAbstractButton::clicked, this, [this] {
                EnableOwnEdits();
                FillPreview();
            });
        }
    }
    connect(Item<QAbstractButton>(DlgCDiaImportStep2::FirstLineNames), &QAbstractButton::clicked, this,
            &CDiaImportStep2::FillPreview);
    connect(Item<QAbstractButton>(DlgCDiaImportStep2::LineBreakOn), &QAbstractButton::clicked, this,
            &CDiaImportStep2::EnableOwnEdits);
    connect(Item<QComboBox>(DlgCDiaImportStep2::Qualifier), &QComboBox::activated, this,
            &CDiaImportStep2::FillPreview);
    connect(codePages, &QComboBox::activated, this, &CDiaImportStep2::FillPreview);
    for (int id : {DlgCDiaImportStep2::FieldOwnText, DlgCDiaImportStep2::KeyOwnText})
        Item<QLineEdit>(id)->installEventFilter(this);
    return true;
}

// OnInitDialog installs this filter on the two own-delimiter edits. The event is passed on, not
// swallowed, because the edit itself must also handle losing the focus.
bool CDiaImportStep2::eventFilter(QObject* watched, QEvent* event) {
    // The preview follows an own delimiter once its edit is left.
    if (event->type() == QEvent::FocusOut) FillPreview();
    return CWizardPage::eventFilter(watched, event);
}

void CDiaImportStep2::EnableOwnEdits() {
    kDelimiterControls.EnableOwnEdits(*this);
    EnableDlgItem(DlgCDiaImportStep2::LineBreakSign, IsDlgButtonChecked(DlgCDiaImportStep2::LineBreakOn));
}

CKvImportOption CDiaImportStep2::Choices() const {
    // Starting from a copy keeps what this page has no control for, such as the file name, and
    // leaves the shared settings untouched.
    CKvImportOption choices = m_settings;
    kDelimiterControls.Read(*this, choices);
    choices.SetReplaceCrLf(IsDlgButtonChecked(DlgCDiaImportStep2::LineBreakOn) ? 1 : 0);
    choices.SetLineFeedSign(GetDlgItemText(DlgCDiaImportStep2::LineBreakSign));
    choices.SetFirstLineName(IsDlgButtonChecked(DlgCDiaImportStep2::FirstLineNames) ? 1 : 0);
    // Takes the code page constant stored with the entry, not its position in the list, so entries
    // can be reordered freely.
    choices.SetCodePage(Item<QComboBox>(DlgCDiaImportStep2::CodePage)->currentData().toInt());
    return choices;
}

void CDiaImportStep2::FillPreview() {
    auto* list = Item<QTreeWidget>(DlgCDiaImportStep2::Preview);
    list->clear();
    // Starts again from no columns, so that a preview with 2 columns after one with 5 keeps
    // nothing of the old ones.
    list->setColumnCount(0);
    const CKvImportOption choices = Choices();
    CKvImportFilterText source;
    ConfigureKvSource(source, choices);
    const CKvPreview preview = BuildKvPreview(source, choices.GetFirstLineName() != 0);
    list->setColumnCount(static_cast<int>(preview.headers.size()));
    list->setHeaderLabels(preview.headers);
    for (int i = 0; i < preview.headers.size(); ++i) list->setColumnWidth(i, kPreviewColumnWidth);
    for (const QStringList& row : preview.rows) list->addTopLevelItem(new QTreeWidgetItem(row));
    SetDlgItemText(DlgCDiaImportStep2::PreviewNote, KvPreviewNote(preview));
}

// The check runs on the copy, so a refusal leaves both the shared settings and the store as they
// were.
bool CDiaImportStep2::CheckAndSave() {
    const CKvImportOption choices = Choices();
    if (kDelimiterControls.Refuse(*this, choices)) return false;
    m_settings = choices;
    m_settings.Save(m_store, kImportSettings);
    return true;
}

}  // namespace zv
