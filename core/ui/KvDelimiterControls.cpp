/*
 * Carries the delimiter and text qualifier choices between a dialog page and a CKvImportOption.
 * Show fills the controls from the settings, Read collects them again, and Refuse checks the
 * collected choices and tells the user what is wrong. A radio button's position in fieldRadios or
 * keyRadios is the stored code, 0 to 4, so reordering either array changes what saved settings
 * mean.
 */
#include "KvDelimiterControls.h"

#include <QComboBox>

#include "CCtrlItem.h"
#include "CDialogBase.h"
#include "CKvImportOption.h"
#include "CServices.h"
#include "CStringTable.h"
#include "KvDelimiterCheck.h"
#include "StringIds.h"
#include "WinTypes.h"

namespace zv {

void CKvDelimiterControls::Show(CDialogBase& page, const CKvImportOption& settings) const {
    auto* list = page.Item<QComboBox>(qualifier);
    // Lets Show run again without doubling the entries.
    list->clear();
    list->addItem(QStringLiteral("\""), CKvImportOption::kQualifierDouble);
    list->addItem(QStringLiteral("'"), CKvImportOption::kQualifierSingle);
    list->addItem(LoadString(Str::TextQualifierNone), CKvImportOption::kQualifierNone);
    // The selection goes by item data, so the items must be in place first.
    CCtrlItem::SelectComboByData(list, settings.GetTextDetect());
    for (int code = 0; code < 5; ++code) {
        page.CheckDlgButton(fieldRadios.at(code), code == settings.GetDelimField());
        page.CheckDlgButton(keyRadios.at(code), code == settings.GetDelimKey());
    }
    page.SetDlgItemText(fieldOwn, settings.GetDelimFieldTxt());
    page.SetDlgItemText(keyOwn, settings.GetDelimKeyTxt());
    // Comes last because it reads the radio buttons set above.
    EnableOwnEdits(page);
}

void CKvDelimiterControls::Read(const CDialogBase& page, CKvImportOption& choices) const {
    // If no button of a group is checked, choices keeps the code it came with.
    for (int code = 0; code < 5; ++code) {
        if (page.IsDlgButtonChecked(fieldRadios.at(code))) choices.SetDelimField(code);
        if (page.IsDlgButtonChecked(keyRadios.at(code))) choices.SetDelimKey(code);
    }
    choices.SetDelimFieldTxt(page.GetDlgItemText(fieldOwn));
    choices.SetDelimKeyTxt(page.GetDlgItemText(keyOwn));
    choices.SetTextDetect(CCtrlItem::GetComboSelectedData(page.Item<QComboBox>(qualifier)));
}

void CKvDelimiterControls::EnableOwnEdits(CDialogBase& page) const {
    // Only the last button of each group opens its edit; run this again whenever the selection
    // changes.
    page.EnableDlgItem(fieldOwn, page.IsDlgButtonChecked(fieldRadios.back()));
    page.EnableDlgItem(keyOwn, page.IsDlgButtonChecked(keyRadios.back()));
}

bool CKvDelimiterControls::Refuse(CDialogBase& page, const CKvImportOption& choices) const {
    const CKvDelimiterRefusal refusal = CheckKvDelimiters(choices);
    // False means the choices passed, and nothing was shown.
    if (refusal.Passes()) return false;
    ZvMessageBox(&page, LoadString(refusal.message), LoadString(Str::CaptionInformation),
                 MB_OK | MB_ICONINFORMATION);
    if (refusal.focus == CKvDelimiterRefusal::Focus::FieldOwn) page.GotoDlgCtrl(fieldOwn);
    if (refusal.focus == CKvDelimiterRefusal::Focus::KeyOwn) page.GotoDlgCtrl(keyOwn);
    return true;
}

}  // namespace zv
