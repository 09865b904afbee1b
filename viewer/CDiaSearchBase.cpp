/*
 * Edits the quick search settings on copies: the options are read when the dialog opens and
 * written only on OK, so cancelling changes nothing in them. The members and the controls are kept
 * in step by TakeValues and ShowValues. The dialog does not search; the caller does so when
 * DoModal gives IDOK.
 */
#include "CDiaSearchBase.h"

#include <QLineEdit>

#include "CDiaKeyword.h"
#include "COptions.h"
#include "HelpTopic.h"
#include "ViewerDlgCDiaSearchBase.h"
#include "WinTypes.h"

namespace zv::viewer {

CDiaSearchBase::CDiaSearchBase(const CZvData& data, COptions& options, CSettingsStore& store, QWidget* parent)
    : CDialogBase(QString::fromLatin1(DlgCDiaSearchBase::kTemplate), parent),
      m_data(data),
      m_options(options),
      m_store(store) {}

bool CDiaSearchBase::OnInitDialog() {
    Item<QLineEdit>(DlgCDiaSearchBase::SearchText)->setMaxLength(COptions::kSearchTextLimit);
    m_text = m_options.GetSearchText();
    m_relation = m_options.GetRelation();
    m_useResult = m_options.GetUseResult() != 0;
    ShowValues();
    return true;
}

void CDiaSearchBase::TakeValues() {
    m_text = GetDlgItemText(DlgCDiaSearchBase::SearchText);
    // Anything but a checked "ODER" button is read as 0, the value for "UND".
    m_relation = IsDlgButtonChecked(DlgCDiaSearchBase::RelationOr) ? 1 : 0;
    m_useResult = IsDlgButtonChecked(DlgCDiaSearchBase::UseResult);
}

void CDiaSearchBase::ShowValues() {
    SetDlgItemText(DlgCDiaSearchBase::SearchText, m_text);
    CheckDlgButton(DlgCDiaSearchBase::RelationAnd, m_relation == 0);
    CheckDlgButton(DlgCDiaSearchBase::RelationOr, m_relation == 1);
    CheckDlgButton(DlgCDiaSearchBase::UseResult, m_useResult);
}

void CDiaSearchBase::OnCommand(int id) {
    if (id == DlgCDiaSearchBase::Reset) {
        // The controls are read first, because ShowValues writes all of them: without this, a
        // relation or check box changed since the dialog opened would jump back.
        TakeValues();
        m_text.clear();
        ShowValues();
    } else if (id == DlgCDiaSearchBase::Keywords) {
        CDiaKeyword keywords(m_data, this);
        if (keywords.DoModal() != IDOK) return;
        TakeValues();
        // The keyword goes behind the typed text with a space between: "Hafen" and the pick "Boot"
        // give "Hafen Boot".
        m_text += QLatin1Char(' ') + keywords.GetResult();
        ShowValues();
    }
}

void CDiaSearchBase::OnOK() {
    TakeValues();
    m_options.SetRelation(m_relation);
    m_options.SetSearchText(m_text);
    m_options.SetUseResult(m_useResult ? 1 : 0);
    m_options.Save(m_store);
    EndDialog(IDOK);
}

void CDiaSearchBase::OnHelpKey() {
    SendHelpTopic(kHelpTopic);
}

}  // namespace zv::viewer
