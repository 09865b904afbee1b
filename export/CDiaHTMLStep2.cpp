#include "CDiaHTMLStep2.h"

#include <QLineEdit>

#include "COptionHTML.h"
#include "CServices.h"
#include "CStringTable.h"
#include "DlgCDiaHTMLStep2.h"
#include "StringIds.h"
#include "WinTypes.h"

namespace zv {

namespace {
constexpr int kHelpTopic = 77;
constexpr int kTitleLength = 100;
constexpr int kLowest = 1;
constexpr int kHighest = 999;
namespace D = DlgCDiaHTMLStep2;
}  // namespace

CDiaHTMLStep2::CDiaHTMLStep2(COptionHTML& option, CSettingsStore& store, QWidget* parent)
    : CWizardPage(QString::fromLatin1(D::kTemplate), kHelpTopic, parent), m_option(option), m_store(store) {}

bool CDiaHTMLStep2::OnInitDialog() {
    Item<QLineEdit>(D::Title)->setMaxLength(kTitleLength);
    SetDlgItemInt(D::Number, m_option.GetNr());
    SetDlgItemText(D::Title, m_option.GetTitle());
    CheckDlgButton(D::ShowCopyright, m_option.GetShowCopyright() != 0);
    return true;
}

bool CDiaHTMLStep2::CheckAndSave() {
    bool ok = false;
    // toInt clears ok for empty text, for 12.5 and for a number too large for an int, so these get
    // the whole-number message. 1000 converts and then fails the range, while 7 with blanks around
    // it passes.
    const int number = GetDlgItemText(D::Number).trimmed().toInt(&ok);
    QString refusal;
    if (!ok) {
        refusal = LoadString(Str::MsgNotAnInteger);
    } else if (number < kLowest || number > kHighest) {
        refusal = LoadString(Str::MsgIntegerRange).arg(kLowest).arg(kHighest);
    }
    // An empty text means that the number passed; both failures share this one message box and
    // lead back to the number field.
    if (!refusal.isEmpty()) {
        ZvMessageBox(this, refusal, LoadString(Str::CaptionInformation), MB_OK | MB_ICONINFORMATION);
        GotoDlgCtrl(D::Number);
        return false;
    }
    m_option.SetTitle(GetDlgItemText(D::Title));
    m_option.SetShowCopyright(IsDlgButtonChecked(D::ShowCopyright) ? 1 : 0);
    m_option.SetNr(number);
    m_option.Save(m_store);
    return true;
}

}  // namespace zv
