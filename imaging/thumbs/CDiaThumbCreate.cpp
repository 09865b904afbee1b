/*
 * Runs a thumbnail batch from a dialog and reports how it went. The Create button reads the
 * choices, locks the buttons and drives a COpThumbCreate, which reports to a status window through
 * CWindowProgress; afterwards the main frame's hub is told and a summary is shown. The run is a
 * plain call on the dialog's own thread, so messages have to be pumped during it, and m_running
 * keeps a cancel from ending the dialog meanwhile. The options must be set beforehand, or the
 * button does nothing.
 */
#include "CDiaThumbCreate.h"

#include <QComboBox>

#include "CConnectionRegistry.h"
#include "CDiaStatus1Break.h"
#include "CMainFrameHub.h"
#include "COpCheckMessageQueue.h"
#include "COpThumbCreate.h"
#include "CServices.h"
#include "CSqliteDatabase.h"
#include "CStringTable.h"
#include "DlgCDiaThumbCreate.h"
#include "StringIds.h"
#include "UserMessages.h"
#include "WinTypes.h"

namespace zv {

namespace {

constexpr int kHelpTopic = 84;

class CWindowProgress : public CThumbProgress {
  public:
    explicit CWindowProgress(CDiaStatus1Break& window) : m_window(window) {}
    void SetRange(int count) override { m_window.SetRange(count); }
    void SetPos(int position) override { m_window.SetPos(position); }
    void SetText(const QString& text) override { m_window.SetText(text); }
    bool Cancelled() override {
        // The run holds up the normal event loop, so a click in the status window arrives only
        // through this pumping; it has to come before the flag is read.
        COpCheckMessageQueue::PumpMessages();
        return m_window.IsCancelled() != 0;
    }

  private:
    CDiaStatus1Break& m_window;
};

}  // namespace

CDiaThumbCreate::CDiaThumbCreate(const QString& databasePath, QWidget* parent)
    : CDialogBase(QString::fromLatin1(DlgCDiaThumbCreate::kTemplate), parent), m_databasePath(databasePath) {}

bool CDiaThumbCreate::OnInitDialog() {
    auto* combo = Item<QComboBox>(DlgCDiaThumbCreate::Medium);
    // Carries 0, which CreateForMedium takes as every picture; the entries added below carry their
    // ME_Nr.
    combo->addItem(QStringLiteral(" Kein Bildmedium"), 0);
    CSqliteStatement media = CConnectionRegistry::ForPath(m_databasePath)
                                 ->Prepare(QStringLiteral("SELECT ME_Nr, ME_Name, ME_Path FROM Tbl_Medium"));
    while (media.Step())
        combo->addItem(QStringLiteral("%1 (%2)").arg(media.ColumnText(1), media.ColumnText(2)),
                       media.ColumnInt(0));
    combo->setCurrentIndex(0);
    CheckDlgButton(DlgCDiaThumbCreate::OnlyMissing, true);
    CheckDlgButton(DlgCDiaThumbCreate::DeleteOrphans, true);
    return true;
}

void CDiaThumbCreate::EnableControls(bool enable) {
    // OnCancel reads this flag, so a cancel that comes in through pumped messages does not close
    // the dialog under the running operation.
    m_running = !enable;
    EnableDlgItem(DlgCDiaThumbCreate::Create, enable);
    EnableDlgItem(IDCANCEL, enable);
    setWindowFlag(Qt::WindowCloseButtonHint, enable);
    if (isVisible()) show();
}

void CDiaThumbCreate::OnCommand(int id) {
    if (id == DlgCDiaThumbCreate::Create) OnCreateButton();
}

void CDiaThumbCreate::OnCreateButton() {
    const auto* combo = Item<QComboBox>(DlgCDiaThumbCreate::Medium);
    if (combo->currentIndex() < 0 || !m_options) return;
    // The choices are read once, so changes made while messages are pumped do not reach this run.
    const int medium = combo->currentData().toInt();
    const bool onlyMissing = IsDlgButtonChecked(DlgCDiaThumbCreate::OnlyMissing);
    const bool deleteOrphans = IsDlgButtonChecked(DlgCDiaThumbCreate::DeleteOrphans);
    EnableControls(false);
    // Buttons and close box come back whichever way the run ends, an error included.
    struct Restore {
        CDiaThumbCreate* dialog;
        ~Restore() { dialog->EnableControls(true); }
    } restore{this};
    COpThumbCreate op(m_databasePath);
    op.SetThumbOptions(m_options);
    {
        // Lives in this block only, so the status window is gone before the summary box opens.
        CDiaStatus1Break window(this);
        window.ShowCentered();
        CWindowProgress progress(window);
        op.CreateForMedium(medium, &progress, onlyMissing);
        if (deleteOrphans) op.DeleteOrphans(&progress);
    }
    if (CMainFrameHub* hub = CMainFrameHub::Current()) hub->PostUserMessage({UM_THUMBNAILS_MADE, 0, 0});
    // One problem line is enough for the warning icon, be it a thumbnail not made or an orphan not
    // deleted.
    ZvMessageBox(this, op.Summary(), LoadString(Str::CaptionInformation),
                 MB_OK | (op.Problems().isEmpty() ? MB_ICONINFORMATION : MB_ICONWARNING));
}

void CDiaThumbCreate::OnCancel() {
    if (!m_running) EndDialog(IDCANCEL);
}

void CDiaThumbCreate::OnHelpKey() {
    if (CMainFrameHub* hub = CMainFrameHub::Current()) hub->SendUserMessage({UM_SHOW_HELP, kHelpTopic, 0});
}

}  // namespace zv
