/*
 * Turns one typed text into the quick search's SQL and passes it on through the main frame.
 * OnSearch stores the text in the settings, from where the constructor fills the field again, lets
 * COpSearchBase write the statement into m_sql, sends the request for the picture window and then
 * posts the statement. OnCloseWindow posts an empty statement before it reports the closing.
 */
#include "CFormSearchBase.h"

#include <QLineEdit>
#include <memory>

#include "CAppData.h"
#include "CDiaMsgBox3.h"
#include "CErrorBoundary.h"
#include "CMainFrameHub.h"
#include "COpSearchBase.h"
#include "CServices.h"
#include "CStringTable.h"
#include "CommandIds.h"
#include "DlgCFormSearchBase.h"
#include "StringIds.h"
#include "UserMessages.h"
#include "WinTypes.h"

namespace zv {

namespace {

constexpr int kHelpTopic = 48;
constexpr int kMaxTextLength = 50;
constexpr int kPreparingText = 992;
const QString kSection = QStringLiteral("Window Search Base");
const QString kTextKey = QStringLiteral("SearchText");

// Without a current main frame hub the message is dropped silently; Send below does the same.
void Post(int message, const QVariant& wParam, const QVariant& lParam = 0) {
    if (CMainFrameHub* hub = CMainFrameHub::Current()) hub->PostUserMessage({message, wParam, lParam});
}

void Send(int message, const QVariant& wParam) {
    if (CMainFrameHub* hub = CMainFrameHub::Current()) hub->SendUserMessage({message, wParam, 0});
}

}  // namespace

CFormSearchBase::CFormSearchBase(CAppData& appData, QWidget* parent)
    : CFormView(QStringLiteral("CFormSearchBase"), DlgCFormSearchBase::kTemplate, kHelpTopic, parent),
      m_appData(appData) {
    auto* text = qobject_cast<QLineEdit*>(GetDlgItem(DlgCFormSearchBase::SearchText));
    text->setMaxLength(kMaxTextLength);
    // The length limit is already set here, so a longer stored text is cut to 50 characters.
    text->setText(m_appData.GetSettingsStore().GetString(kSection, kTextKey));
    const std::pair<int, void (CFormSearchBase::*)()> buttons[] = {
        {DlgCFormSearchBase::Search, &CFormSearchBase::OnSearch},
        {DlgCFormSearchBase::Close, &CFormSearchBase::OnCloseWindow},
    };
    ConnectButtons(this, buttons);
    // Enter in the text runs the search, as the default button does in the form.
    connect(text, &QLineEdit::returnPressed, this,
            [this] { CErrorBoundary::Run(this, [this] { OnSearch(); }); });
    m_commands.AddPictureNavigation();
}

void CFormSearchBase::OnSearch() {
    // The emptiness test below looks at what SearchText returns, not at the raw field.
    const QString text = COpSearchBase::SearchText(
        qobject_cast<QLineEdit*>(GetDlgItem(DlgCFormSearchBase::SearchText))->text());
    if (text.isEmpty()) {
        ZvMessageBox(this, LoadString(Str::MsgSearchTextMissing), LoadString(Str::CaptionInformation),
                     MB_OK | MB_ICONINFORMATION);
        return;
    }
    // In the background: the search never waits for the disk.
    m_appData.GetSettingsStore().PutStringInBackground(kSection, kTextKey, text);
    {
        // Shown while the keyword and alias tables are read.
        const auto notice = std::make_unique<CDiaMsgBox3>(kPreparingText);
        notice->ShowCentered();
        COpSearchBase(m_appData.GetDatabasePath()).BuildSql(text, m_sql);
    }
    // The notice's block has ended, so the notice is gone before the picture window is asked for.
    // The window is requested first, then the result is posted for it.
    Send(UM_OPEN_PICTURE_WINDOW, 0);
    Post(UM_SHOW_SEARCH_RESULT, m_sql);
}

void CFormSearchBase::OnCloseWindow() {
    m_sql.clear();
    Post(UM_SHOW_SEARCH_RESULT, m_sql);
    Send(UM_QUICKSEARCH_WINDOW_CLOSED, 1);
}

// Incoming messages are ignored; the answer is 0 for each.
qintptr CFormSearchBase::OnUserMessage(const CUserMessage&) {
    return 0;
}

}  // namespace zv
