#include "CDiaImportStep2.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QEvent>
#include <QLineEdit>
#include <QTreeWidget>

#include "CCtrlItem.h"
#include "CKvImportFilterText.h"
#include "CServices.h"
#include "CStringTable.h"
#include "DlgCDiaImportStep2.h"
#include "KvDelimiterCheck.h"
#include "KvPreview.h"
#include "StringIds.h"
#include "WinTypes.h"

namespace zv {

namespace {

constexpr int kHelpTopic = 60;
constexpr int kImportSettings = 1;
constexpr int kPreviewColumnWidth = 100;
// The radio buttons of each group in code order.
constexpr int kFieldRadios[] = {DlgCDiaImportStep2::FieldTab, DlgCDiaImportStep2::FieldSemicolon,
                                DlgCDiaImportStep2::FieldComma, DlgCDiaImportStep2::FieldSpace,
                                DlgCDiaImportStep2::FieldOwn};
constexpr int kKeyRadios[] = {DlgCDiaImportStep2::KeyTab, DlgCDiaImportStep2::KeySemicolon,
                              DlgCDiaImportStep2::KeyComma, DlgCDiaImportStep2::KeySpace,
                              DlgCDiaImportStep2::KeyOwn};

}  // namespace

CDiaImportStep2::CDiaImportStep2(CKvImportOption& settings, CSettingsStore& store, QWidget* parent)
    : CWizardPage(QString::fromLatin1(DlgCDiaImportStep2::kTemplate), kHelpTopic, parent),
      m_settings(settings),
      m_store(store) {}

bool CDiaImportStep2::OnInitDialog() {
    for (int id : {DlgCDiaImportStep2::FieldOwnText, DlgCDiaImportStep2::KeyOwnText})
        Item<QLineEdit>(id)->setMaxLength(1);
    Item<QLineEdit>(DlgCDiaImportStep2::LineBreakSign)->setMaxLength(10);
    auto* qualifier = Item<QComboBox>(DlgCDiaImportStep2::Qualifier);
    qualifier->addItem(QStringLiteral("\""), CKvImportOption::kQualifierDouble);
    qualifier->addItem(QStringLiteral("'"), CKvImportOption::kQualifierSingle);
    qualifier->addItem(LoadString(Str::TextQualifierNone), CKvImportOption::kQualifierNone);

    for (int code = 0; code < 5; ++code) {
        CheckDlgButton(kFieldRadios[code], code == m_settings.GetDelimField());
        CheckDlgButton(kKeyRadios[code], code == m_settings.GetDelimKey());
    }
    SetDlgItemText(DlgCDiaImportStep2::FieldOwnText, m_settings.GetDelimFieldTxt());
    SetDlgItemText(DlgCDiaImportStep2::KeyOwnText, m_settings.GetDelimKeyTxt());
    CCtrlItem::SelectComboByData(qualifier, m_settings.GetTextDetect());
    CheckDlgButton(DlgCDiaImportStep2::LineBreakOn, m_settings.GetReplaceCrLf() != 0);
    SetDlgItemText(DlgCDiaImportStep2::LineBreakSign, m_settings.GetLineFeedSign());
    CheckDlgButton(DlgCDiaImportStep2::FirstLineNames, m_settings.GetFirstLineName() != 0);
    EnableOwnEdits();

    for (const int* group : {kFieldRadios, kKeyRadios}) {
        for (int i = 0; i < 5; ++i) {
            connect(Item<QAbstractButton>(group[i]), &QAbstractButton::clicked, this, [this] {
                EnableOwnEdits();
                FillPreview();
            });
        }
    }
    connect(Item<QAbstractButton>(DlgCDiaImportStep2::FirstLineNames), &QAbstractButton::clicked, this,
            &CDiaImportStep2::FillPreview);
    connect(Item<QAbstractButton>(DlgCDiaImportStep2::LineBreakOn), &QAbstractButton::clicked, this,
            &CDiaImportStep2::EnableOwnEdits);
    connect(qualifier, &QComboBox::activated, this, &CDiaImportStep2::FillPreview);
    for (int id : {DlgCDiaImportStep2::FieldOwnText, DlgCDiaImportStep2::KeyOwnText})
        Item<QLineEdit>(id)->installEventFilter(this);
    return true;
}

bool CDiaImportStep2::eventFilter(QObject* watched, QEvent* event) {
    // The preview follows an own delimiter once its edit is left.
    if (event->type() == QEvent::FocusOut) FillPreview();
    return CWizardPage::eventFilter(watched, event);
}

void CDiaImportStep2::EnableOwnEdits() {
    EnableDlgItem(DlgCDiaImportStep2::FieldOwnText, IsDlgButtonChecked(DlgCDiaImportStep2::FieldOwn));
    EnableDlgItem(DlgCDiaImportStep2::KeyOwnText, IsDlgButtonChecked(DlgCDiaImportStep2::KeyOwn));
    EnableDlgItem(DlgCDiaImportStep2::LineBreakSign, IsDlgButtonChecked(DlgCDiaImportStep2::LineBreakOn));
}

CKvImportOption CDiaImportStep2::Choices() const {
    CKvImportOption choices = m_settings;
    for (int code = 0; code < 5; ++code) {
        if (IsDlgButtonChecked(kFieldRadios[code])) choices.SetDelimField(code);
        if (IsDlgButtonChecked(kKeyRadios[code])) choices.SetDelimKey(code);
    }
    choices.SetDelimFieldTxt(GetDlgItemText(DlgCDiaImportStep2::FieldOwnText));
    choices.SetDelimKeyTxt(GetDlgItemText(DlgCDiaImportStep2::KeyOwnText));
    choices.SetTextDetect(CCtrlItem::GetComboSelectedData(Item<QComboBox>(DlgCDiaImportStep2::Qualifier)));
    choices.SetReplaceCrLf(IsDlgButtonChecked(DlgCDiaImportStep2::LineBreakOn) ? 1 : 0);
    choices.SetLineFeedSign(GetDlgItemText(DlgCDiaImportStep2::LineBreakSign));
    choices.SetFirstLineName(IsDlgButtonChecked(DlgCDiaImportStep2::FirstLineNames) ? 1 : 0);
    return choices;
}

void CDiaImportStep2::FillPreview() {
    auto* list = Item<QTreeWidget>(DlgCDiaImportStep2::Preview);
    list->clear();
    list->setColumnCount(0);
    const CKvImportOption choices = Choices();
    CKvImportFilterText source;
    ConfigureKvSource(source, choices);
    const CKvPreview preview = BuildKvPreview(source, choices.GetFirstLineName() != 0);
    list->setColumnCount(static_cast<int>(preview.headers.size()));
    list->setHeaderLabels(preview.headers);
    for (int i = 0; i < preview.headers.size(); ++i) list->setColumnWidth(i, kPreviewColumnWidth);
    for (const QStringList& row : preview.rows) list->addTopLevelItem(new QTreeWidgetItem(row));
}

bool CDiaImportStep2::CheckAndSave() {
    const CKvImportOption choices = Choices();
    const CKvDelimiterRefusal refusal = CheckKvDelimiters(choices);
    if (!refusal.Passes()) {
        ZvMessageBox(this, LoadString(refusal.message), LoadString(Str::CaptionInformation),
                     MB_OK | MB_ICONINFORMATION);
        if (refusal.focus == CKvDelimiterRefusal::Focus::FieldOwn)
            GotoDlgCtrl(DlgCDiaImportStep2::FieldOwnText);
        if (refusal.focus == CKvDelimiterRefusal::Focus::KeyOwn) GotoDlgCtrl(DlgCDiaImportStep2::KeyOwnText);
        return false;
    }
    m_settings = choices;
    m_settings.Save(m_store, kImportSettings);
    return true;
}

}  // namespace zv
