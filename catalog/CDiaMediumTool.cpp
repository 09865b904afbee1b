/*
 * Converts the file references of pictures in bulk, in the direction chosen by two radio buttons.
 * OnRun collects and checks the entries, asks the user and hands over to Convert, which drives
 * COpMediumConvert and feeds its progress into a CDiaStatus1 window. While that runs, m_running
 * and the disabled buttons keep the user from closing the dialog or starting a second run. Mode
 * reads the radio buttons afresh, so no copy of the choice is kept.
 */
#include "CDiaMediumTool.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QLineEdit>

#include "CConnectionRegistry.h"
#include "CCtrlItem.h"
#include "CCtrlLoad.h"
#include "CDiaMedium.h"
#include "CDiaStatus1.h"
#include "COpMediumConvert.h"
#include "CServices.h"
#include "CStringTable.h"
#include "DlgCDiaMediumTool.h"
#include "HelpTopic.h"
#include "StringIds.h"
#include "WinTypes.h"

namespace zv {

namespace {

constexpr int kHelpTopic = 119;

}  // namespace

CDiaMediumTool::CDiaMediumTool(const QString& databasePath, QWidget* parent)
    : CDialogBase(QString::fromLatin1(DlgCDiaMediumTool::kTemplate), parent), m_databasePath(databasePath) {}

bool CDiaMediumTool::OnInitDialog() {
    Item<QLineEdit>(DlgCDiaMediumTool::Prefix)->setMaxLength(255);
    FillMedia(-1);
    CheckDlgButton(DlgCDiaMediumTool::PathToMedium, true);
    for (int radio : {DlgCDiaMediumTool::MediumToPath, DlgCDiaMediumTool::PathToMedium})
        connect(Item<QAbstractButton>(radio), &QAbstractButton::clicked, this, [this] { EnableForMode(); });
    // The clicked signal is not emitted when a button is checked from code, so the state at start
    // needs this direct call.
    EnableForMode();
    return true;
}

int CDiaMediumTool::Mode() const {
    return IsDlgButtonChecked(DlgCDiaMediumTool::PathToMedium) ? COpMediumConvert::kPathToMedium
                                                               : COpMediumConvert::kMediumToPath;
}

// Prefix and medium matter just for path to medium; the other direction needs neither.
void CDiaMediumTool::EnableForMode() {
    const bool toMedium = Mode() == COpMediumConvert::kPathToMedium;
    for (int id : {DlgCDiaMediumTool::Prefix, DlgCDiaMediumTool::Medium, DlgCDiaMediumTool::PathLabel,
                   DlgCDiaMediumTool::MediumLabel, DlgCDiaMediumTool::NewMedium})
        EnableDlgItem(id, toMedium);
}

// Clears first because AppendMediumCombo adds to what is there; select is the medium number to
// preselect, and -1 names none.
void CDiaMediumTool::FillMedia(int select) {
    auto* combo = Item<QComboBox>(DlgCDiaMediumTool::Medium);
    combo->clear();
    CCtrlLoad::AppendMediumCombo(combo, m_databasePath, static_cast<qint16>(select));
}

void CDiaMediumTool::OnCommand(int id) {
    if (id == DlgCDiaMediumTool::NewMedium) OnNewMedium();
    if (id == DlgCDiaMediumTool::Run) OnRun();
}

void CDiaMediumTool::OnNewMedium() {
    const int selected = CCtrlItem::GetComboSelectedData(Item<QComboBox>(DlgCDiaMediumTool::Medium));
    CDiaMedium dialog(m_databasePath, this);
    // The result is not looked at: the combo box is filled again either way and the earlier choice
    // is passed on, not the new medium.
    dialog.DoModal();
    FillMedia(selected);
}

void CDiaMediumTool::OnRun() {
    const int mode = Mode();
    // Trimming comes before the test for an empty prefix, so blanks alone count as missing.
    const QString prefix = GetDlgItemText(DlgCDiaMediumTool::Prefix).trimmed();
    const int medium = CCtrlItem::GetComboSelectedData(Item<QComboBox>(DlgCDiaMediumTool::Medium));
    const QString information = LoadString(Str::CaptionInformation);
    if (mode == COpMediumConvert::kPathToMedium) {
        if (prefix.isEmpty()) {
            ZvMessageBox(this, LoadString(Str::MsgPrefixMissing), information, MB_OK | MB_ICONINFORMATION);
            GotoDlgCtrl(DlgCDiaMediumTool::Prefix);
            return;
        }
        // A conversion never stores a medium number that names no medium.
        if (medium <= 0) {
            ZvMessageBox(this, LoadString(Str::MsgNoMediumToChoose), information, MB_OK | MB_ICONINFORMATION);
            return;
        }
    }
    const QString question = mode == COpMediumConvert::kPathToMedium
                                 ? LoadString(Str::AskPathToMedium).arg(prefix)
                                 : LoadString(Str::AskMediumToPath);
    if (ZvMessageBox(this, question, LoadString(Str::CaptionQuestion), MB_YESNO | MB_ICONQUESTION) != IDYES)
        return;
    // If Convert throws, the message that the operation is done is skipped.
    Convert(mode, prefix, medium);
    ZvMessageBox(this, LoadString(Str::MsgOperationDone), information, MB_OK | MB_ICONINFORMATION);
}

void CDiaMediumTool::Convert(int mode, const QString& prefix, int medium) {
    // The buttons and the close box stay off while the pictures are converted, whatever ends the run.
    struct CRunning {
        CDiaMediumTool* tool;
        explicit CRunning(CDiaMediumTool* t) : tool(t) { Enable(false); }
        // Runs on return as well as when an exception unwinds the stack, so m_running cannot stay
        // set.
        ~CRunning() { Enable(true); }
        void Enable(bool on) {
            tool->m_running = !on;
            for (int id : {int(DlgCDiaMediumTool::NewMedium), int(DlgCDiaMediumTool::Run),
                           int(DlgCDiaMediumTool::Close)})
                tool->EnableDlgItem(id, on);
        }
    } running(this);
    // Declared after running and so destroyed before it: the progress window is gone before the
    // buttons come back.
    CDiaStatus1 progress(this);
    progress.setWindowTitle(LoadString(Str::TitleProcessingData));
    progress.ShowCentered();
    const auto db = CConnectionRegistry::ForPath(m_databasePath);
    COpMediumConvert op(*db);
    op.SetMode(static_cast<COpMediumConvert::EMode>(mode));
    op.SetPrefix(prefix);
    op.SetMedium(static_cast<qint16>(medium));
    // The first callback receives the number of steps, the second moves on by one step.
    op.SetProgress([&progress](int count) { progress.SetRange(count); },
                   [&progress] { progress.StepAndPaint(); });
    op.Run();
    progress.hide();
}

void CDiaMediumTool::OnCancel() {
    // Disabling the Close button does not stop other ways of cancelling, so the request is dropped
    // here during a run.
    if (!m_running) CDialogBase::OnCancel();
}

void CDiaMediumTool::OnHelpKey() {
    SendHelpTopic(kHelpTopic);
}

}  // namespace zv
