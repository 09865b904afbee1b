#include "CFormSearchBase.h"

#include <QAbstractButton>
#include <QKeyEvent>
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
#include "HelpTopic.h"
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

// The navigation commands go on to the picture window.
constexpr std::pair<int, int> kNavigation[] = {
    {Cmd::NavNext, UM_NAV_NEXT},         {Cmd::NavForwardTen, UM_NAV_NEXT10},
    {Cmd::NavPrevious, UM_NAV_PREVIOUS}, {Cmd::NavBackTen, UM_NAV_PREVIOUS10},
    {Cmd::NavFirst, UM_NAV_FIRST},       {Cmd::NavLast, UM_NAV_LAST},
    {Cmd::NavToNumber, UM_NAV_BY_NUMBER}};

void Post(int message, const QVariant& wParam, const QVariant& lParam = 0) {
    if (CMainFrameHub* hub = CMainFrameHub::Current()) hub->PostUserMessage({message, wParam, lParam});
}

void Send(int message, const QVariant& wParam) {
    if (CMainFrameHub* hub = CMainFrameHub::Current()) hub->SendUserMessage({message, wParam, 0});
}

}  // namespace

CFormSearchBase::CFormSearchBase(CAppData& appData, QWidget* parent) : QWidget(parent), m_appData(appData) {
    setObjectName(QStringLiteral("CFormSearchBase"));
    m_controls = CDialogBuilder::Build(
        CDialogTemplate::Load(QString::fromLatin1(DlgCFormSearchBase::kTemplate)), this, {});
    setMinimumSize(size());
    auto* text = qobject_cast<QLineEdit*>(GetDlgItem(DlgCFormSearchBase::SearchText));
    text->setMaxLength(kMaxTextLength);
    text->setText(m_appData.GetSettingsStore().GetString(kSection, kTextKey));
    connect(qobject_cast<QAbstractButton*>(GetDlgItem(DlgCFormSearchBase::Search)), &QAbstractButton::clicked,
            this, [this] { CErrorBoundary::Run(this, [this] { OnSearch(); }); });
    connect(qobject_cast<QAbstractButton*>(GetDlgItem(DlgCFormSearchBase::Close)), &QAbstractButton::clicked,
            this, [this] { CErrorBoundary::Run(this, [this] { OnCloseWindow(); }); });
    // Enter in the text runs the search, as the default button does in the form.
    connect(text, &QLineEdit::returnPressed, this,
            [this] { CErrorBoundary::Run(this, [this] { OnSearch(); }); });
}

CFormSearchBase::~CFormSearchBase() {
    Send(UM_QUICKSEARCH_WINDOW_CLOSED, 0);
}

void CFormSearchBase::OnSearch() {
    const QString text =
        qobject_cast<QLineEdit*>(GetDlgItem(DlgCFormSearchBase::SearchText))->text().trimmed();
    if (text.isEmpty()) {
        ZvMessageBox(this, LoadString(Str::MsgSearchTextMissing), LoadString(Str::CaptionInformation),
                     MB_OK | MB_ICONINFORMATION);
        return;
    }
    m_appData.GetSettingsStore().PutString(kSection, kTextKey, text);
    {
        // Shown while the keyword and alias tables are read.
        const auto notice = std::make_unique<CDiaMsgBox3>(kPreparingText);
        notice->ShowCentered();
        COpSearchBase(m_appData.GetDatabasePath()).BuildSql(text, m_sql);
    }
    Send(UM_OPEN_PICTURE_WINDOW, 0);
    Post(UM_SHOW_SEARCH_RESULT, m_sql);
}

void CFormSearchBase::OnCloseWindow() {
    m_sql.clear();
    Post(UM_SHOW_SEARCH_RESULT, m_sql);
    Send(UM_QUICKSEARCH_WINDOW_CLOSED, 1);
}

qintptr CFormSearchBase::OnUserMessage(const CUserMessage&) {
    return 0;
}

bool CFormSearchBase::OnCommand(int id) {
    if (id == Cmd::Help) {
        SendHelpTopic(kHelpTopic);
        return true;
    }
    for (const auto& [command, message] : kNavigation) {
        if (command != id) continue;
        Post(message, kNavTargetPictureWindow);
        return true;
    }
    return false;
}

bool CFormSearchBase::HandlesCommand(int id, bool* enabled) const {
    bool handled = id == Cmd::Help;
    for (const auto& entry : kNavigation) handled = handled || entry.first == id;
    if (handled && enabled) *enabled = true;
    return handled;
}

void CFormSearchBase::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_F1) {
        SendHelpTopic(kHelpTopic);
        return;
    }
    QWidget::keyPressEvent(event);
}

}  // namespace zv
