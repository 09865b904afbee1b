/*
 * Runs the web transfer from the wizard's last step: Start writes the page's two choices into the
 * shared web options, saves them, and hands everything to a COpWebTransfer that lives only on
 * OnStart's stack. The page itself is the progress target of that run, so its bars and status line
 * are driven from there. m_op points at the local run for exactly as long as it may be used; it
 * marks the page as busy and is the way OnAbort reaches the run.
 */
#include "CDiaWebTransfer.h"

#include <QDate>
#include <QProgressBar>

#include "CAppData.h"
#include "COpCheckMessageQueue.h"
#include "COpWebTransfer.h"
#include "COptionWeb.h"
#include "COptionWebImage.h"
#include "CServices.h"
#include "CStringTable.h"
#include "DlgCDiaWebTransfer.h"
#include "StringIds.h"
#include "WebTransferFolder.h"
#include "WinTypes.h"

namespace zv {

namespace {

namespace D = DlgCDiaWebTransfer;

constexpr int kHelpTopic = 97;
constexpr int kPasswordLength = 100;

}  // namespace

CDiaWebTransfer::CDiaWebTransfer(COptionWeb& web, COptionWebImage& thumbs, COptionWebImage& detail,
                                 CAppData& appData, QWidget* parent)
    : CWizardPage(QString::fromLatin1(D::kTemplate), kHelpTopic, parent),
      m_web(web),
      m_thumbs(thumbs),
      m_detail(detail),
      m_appData(appData),
      m_workFolder(WebTransferFolder()) {}

CDiaWebTransfer::~CDiaWebTransfer() = default;

bool CDiaWebTransfer::OnInitDialog() {
    CheckDlgButton(D::CreateOnly, m_web.GetDoOnlyCreateData() != 0);
    CheckDlgButton(D::TransferOnly, m_web.GetDataOnlyTransfer() != 0);
    Item<QProgressBar>(D::TotalBar)->setValue(0);
    Item<QProgressBar>(D::PartBar)->setValue(0);
    // Sets the idle state from the outset: Start and the two choices usable, Abort not.
    SetBusy(false);
    return true;
}

void CDiaWebTransfer::OnCommand(int id) {
    if (id == D::Start) OnStart();
    if (id == D::Abort) OnAbort();
}

void CDiaWebTransfer::SetBusy(bool busy) {
    // The two choices are read once in OnStart, so they are locked with Start; a click during the
    // run would have no effect on it.
    for (const int id : {int{D::Start}, int{D::TransferOnly}, int{D::CreateOnly}}) EnableDlgItem(id, !busy);
    EnableDlgItem(D::Abort, busy);
    ReportBusy(busy);
}

void CDiaWebTransfer::OnAbort() {
    // Only asks the run to stop. The page stays busy until Run has returned in OnStart, and
    // without a run nothing happens.
    if (m_op) m_op->RequestCancel();
}

std::optional<QString> CDiaWebTransfer::AskPassword() {
    CTextQuestion question;
    question.caption = LoadString(Str::TitleWeb5);
    question.label = LoadString(Str::AskFtpPassword);
    question.masked = true;
    question.maxLength = kPasswordLength;
    // An empty optional goes back to the run as it is and leaves the password held in the options
    // untouched.
    std::optional<QString> typed = CServices::TextQuestions().Ask(this, question);
    // Kept for this wizard's next runs, stored only by the FTP page's "Passwort speichern".
    if (typed) m_web.SetFtpPassword(*typed);
    return typed;
}

void CDiaWebTransfer::OnStart() {
    // Events can be served while a run is under way, so a second call may arrive here; going on
    // would overwrite m_op with another run.
    if (m_op) return;
    // Opened without a list there is nothing to send.
    if (!m_pictures) {
        ZvMessageBox(this, LoadString(Str::MsgSelectOneEntry), LoadString(Str::CaptionInformation),
                     MB_OK | MB_ICONINFORMATION);
        return;
    }
    m_web.SetDoOnlyCreateData(IsDlgButtonChecked(D::CreateOnly) ? 1 : 0);
    m_web.SetDataOnlyTransfer(IsDlgButtonChecked(D::TransferOnly) ? 1 : 0);
    // Saved before the run starts, so the choices are kept even when the transfer fails or is
    // cancelled.
    m_web.Save(m_appData.GetSettingsStore(), m_appData.GetPasswordVault());

    COpWebTransfer op(m_appData.GetDatabasePath(), m_appData.GetConnectionString(), m_web, m_thumbs, m_detail,
                      m_imaging);
    op.SetPictureList(*m_pictures);
    op.SetWorkFolder(m_workFolder);
    op.SetProgress(this);
    op.SetYear(QDate::currentDate().year());
    op.SetFtpPort(m_port);
    op.SetTrustedCertificates(m_certificates);
    // Capturing this is enough, as the run is a local of this call and ends before the page does.
    op.SetPasswordRequest([this] { return AskPassword(); });
    m_op = &op;
    SetBusy(true);
    // The page comes back also when the archive cannot be read and the engine's error goes up.
    struct CIdle {
        CDiaWebTransfer* page;
        // idle is declared after op and so destroyed before it: m_op is null again before the run
        // it points to is gone, on a normal return as well as on an exception.
        ~CIdle() {
            page->m_op = nullptr;
            page->SetBusy(false);
        }
    } idle{this};
    const int code = op.Run();
    ZvMessageBox(this, op.ResultText(code), QString(), MB_OK | MB_ICONINFORMATION);
    // m_op is still set here, so an Abort click waiting in the queue reaches op before IsRunning
    // is asked below.
    COpCheckMessageQueue::PumpMessages();
    if (code == COpWebTransfer::kOk && op.IsRunning()) ReportDone();
}

void CDiaWebTransfer::SetPartRange(int count) {
    auto* bar = Item<QProgressBar>(D::PartBar);
    // QProgressBar shows a range of 0 to 0 as an endless busy bar, so a count of 0 becomes a range
    // of 0 to 1.
    bar->setRange(0, qMax(count, 1));
    bar->setValue(0);
}

void CDiaWebTransfer::SetPartPosition(int position) {
    Item<QProgressBar>(D::PartBar)->setValue(position);
}

void CDiaWebTransfer::SetTotalRange(int count) {
    auto* bar = Item<QProgressBar>(D::TotalBar);
    bar->setRange(0, qMax(count, 1));
    bar->setValue(0);
}

void CDiaWebTransfer::StepTotal() {
    auto* bar = Item<QProgressBar>(D::TotalBar);
    // Steps beyond the announced count stay at the end: with a range of 3, a fourth step leaves
    // the bar at 3.
    bar->setValue(qMin(bar->value() + 1, bar->maximum()));
}

void CDiaWebTransfer::SetStatus(const QString& text) {
    SetDlgItemText(D::Status, text);
}

}  // namespace zv
