#include "CDiaMediumTool.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QCoreApplication>
#include <QLineEdit>

#include "CConnectionRegistry.h"
#include "CCtrlItem.h"
#include "CCtrlLoad.h"
#include "CDiaMedium.h"
#include "CDiaStatus1.h"
#include "COpMediumConvert.h"
#include "CServices.h"
#include "CStringTable.h"
#include "HelpTopic.h"
#include "WinTypes.h"

namespace zv {

namespace {

constexpr int kToPath = 2020;
constexpr int kToMedium = 2022;
constexpr int kPrefix = 1425;
constexpr int kMedia = 1574;
constexpr int kNewMedium = 2023;
constexpr int kRun = 2021;
constexpr int kPathLabel = 2024;
constexpr int kMediumLabel = 1893;
constexpr int kHelpTopic = 119;
constexpr int kCaptionQuestion = 140;
constexpr int kCaptionInformation = 143;
constexpr int kMsgNoPrefix = 1074;
constexpr int kMsgNoMedium = 27709;
constexpr int kAskToMedium = 1072;
constexpr int kAskToPath = 1075;
constexpr int kProgressTitle = 1073;
constexpr int kMsgDone = 787;

}  // namespace

CDiaMediumTool::CDiaMediumTool(const QString& databasePath, QWidget* parent)
    : CDialogBase(QStringLiteral("CDiaMediumTool"), parent), m_databasePath(databasePath) {}

bool CDiaMediumTool::OnInitDialog() {
    Item<QLineEdit>(kPrefix)->setMaxLength(255);
    FillMedia(-1);
    CheckDlgButton(kToMedium, true);
    for (int radio : {kToPath, kToMedium})
        connect(Item<QAbstractButton>(radio), &QAbstractButton::clicked, this, [this] { EnableForMode(); });
    EnableForMode();
    return true;
}

int CDiaMediumTool::Mode() const {
    return IsDlgButtonChecked(kToMedium) ? COpMediumConvert::kPathToMedium : COpMediumConvert::kMediumToPath;
}

void CDiaMediumTool::EnableForMode() {
    const bool toMedium = Mode() == COpMediumConvert::kPathToMedium;
    for (int id : {kPrefix, kMedia, kPathLabel, kMediumLabel, kNewMedium}) EnableDlgItem(id, toMedium);
}

void CDiaMediumTool::FillMedia(int select) {
    auto* combo = Item<QComboBox>(kMedia);
    combo->clear();
    CCtrlLoad::AppendMediumCombo(combo, m_databasePath, static_cast<qint16>(select));
}

void CDiaMediumTool::OnCommand(int id) {
    if (id == kNewMedium) OnNewMedium();
    if (id == kRun) OnRun();
}

void CDiaMediumTool::OnNewMedium() {
    const int selected = CCtrlItem::GetComboSelectedData(Item<QComboBox>(kMedia));
    CDiaMedium dialog(m_databasePath, this);
    dialog.DoModal();
    FillMedia(selected);
}

void CDiaMediumTool::OnRun() {
    const int mode = Mode();
    const QString prefix = GetDlgItemText(kPrefix).trimmed();
    const int medium = CCtrlItem::GetComboSelectedData(Item<QComboBox>(kMedia));
    const QString information = LoadString(kCaptionInformation);
    if (mode == COpMediumConvert::kPathToMedium) {
        if (prefix.isEmpty()) {
            ZvMessageBox(this, LoadString(kMsgNoPrefix), information, MB_OK | MB_ICONINFORMATION);
            GotoDlgCtrl(kPrefix);
            return;
        }
        // A conversion never stores a medium number that names no medium.
        if (medium <= 0) {
            ZvMessageBox(this, LoadString(kMsgNoMedium), information, MB_OK | MB_ICONINFORMATION);
            return;
        }
    }
    const QString question = mode == COpMediumConvert::kPathToMedium ? LoadString(kAskToMedium).arg(prefix)
                                                                     : LoadString(kAskToPath);
    if (ZvMessageBox(this, question, LoadString(kCaptionQuestion), MB_YESNO | MB_ICONQUESTION) != IDYES)
        return;
    Convert(mode, prefix, medium);
    ZvMessageBox(this, LoadString(kMsgDone), information, MB_OK | MB_ICONINFORMATION);
}

void CDiaMediumTool::Convert(int mode, const QString& prefix, int medium) {
    // The buttons and the close box stay off while the pictures are converted, whatever ends the run.
    struct CRunning {
        CDiaMediumTool* tool;
        explicit CRunning(CDiaMediumTool* t) : tool(t) { Enable(false); }
        ~CRunning() { Enable(true); }
        void Enable(bool on) {
            tool->m_running = !on;
            for (int id : {kNewMedium, kRun, static_cast<int>(IDCANCEL)}) tool->EnableDlgItem(id, on);
        }
    } running(this);
    CDiaStatus1 progress(this);
    progress.setWindowTitle(LoadString(kProgressTitle));
    progress.ShowCentered();
    const auto db = CConnectionRegistry::ForPath(m_databasePath);
    COpMediumConvert op(*db);
    op.SetMode(static_cast<COpMediumConvert::EMode>(mode));
    op.SetPrefix(prefix);
    op.SetMedium(static_cast<qint16>(medium));
    op.SetProgress([&progress](int count) { progress.SetRange(count); },
                   [&progress] {
                       progress.Step();
                       QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
                   });
    op.Run();
    progress.hide();
}

void CDiaMediumTool::OnCancel() {
    if (!m_running) CDialogBase::OnCancel();
}

void CDiaMediumTool::OnHelpKey() {
    SendHelpTopic(kHelpTopic);
}

}  // namespace zv
