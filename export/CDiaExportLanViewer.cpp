/*
 * Lets the user choose the folders and path prefixes for the LAN viewer export, then runs it and
 * reports the outcome. The controls are filled from the settings when the dialog opens; OnExport
 * checks the folders, saves the controls and passes them with the picture list to
 * COpExportLanViewer. The picture list, content folder and program folder are not asked for here,
 * so the caller sets them before the export starts. While the run lasts, m_busy and the disabled
 * buttons keep the dialog from being closed or started again.
 */
#include "CDiaExportLanViewer.h"

#include <QDir>
#include <QLineEdit>
#include <memory>

#include "CAppData.h"
#include "CDiaDirSelect.h"
#include "CDiaStatus1.h"
#include "CMainFrameHub.h"
#include "COpExportCdRom.h"
#include "COpExportLanViewer.h"
#include "COptionThumb.h"
#include "CServices.h"
#include "CSettingsStore.h"
#include "CStatusBox.h"
#include "CStringTable.h"
#include "DlgCDiaExportLanViewer.h"
#include "FolderHelpers.h"
#include "StringIds.h"
#include "TargetFolderCheck.h"
#include "UserMessages.h"
#include "WinTypes.h"

namespace zv {

namespace {

constexpr int kHelpTopic = 92;
constexpr int kFolderLength = 200;
constexpr int kFromLength = 100;
constexpr int kToLength = 255;

namespace D = DlgCDiaExportLanViewer;

const QString kSection = QStringLiteral("Export");

// Per prefix pair: its from- and to-control and their keys.
struct PairControls {
    int from;
    int to;
    const char* fromKey;
    const char* toKey;
};
// OnExport reads entry i as prefix pair i into an array of three, so this table must keep at least
// three entries, in the order the pairs are to have.
constexpr PairControls kPairs[] = {
    {D::Drive1, D::NewDrive1, "Drive1", "NewDrive1"},
    {D::Drive2, D::NewDrive2, "Drive2", "NewDrive2"},
    {D::Drive3, D::NewDrive3, "Drive3", "NewDrive3"},
};

}  // namespace

CDiaExportLanViewer::CDiaExportLanViewer(CAppData& appData, QWidget* parent)
    : CDialogBase(QString::fromLatin1(D::kTemplate), parent), m_appData(appData) {}

bool CDiaExportLanViewer::OnInitDialog() {
    for (const int id : {static_cast<int>(D::DataFolder), static_cast<int>(D::ThumbFolder)})
        Item<QLineEdit>(id)->setMaxLength(kFolderLength);
    for (const PairControls& pair : kPairs) {
        Item<QLineEdit>(pair.from)->setMaxLength(kFromLength);
        Item<QLineEdit>(pair.to)->setMaxLength(kToLength);
    }
    LoadSettings();
    return true;
}

void CDiaExportLanViewer::LoadSettings() {
    const CSettingsStore& store = m_appData.GetSettingsStore();
    const auto text = [&store](const char* key) {
        return store.GetString(kSection, QString::fromLatin1(key));
    };
    m_dataFolder = text("LanFolderData");
    m_thumbFolder = text("LanFolderThumb");
    // The archive's own thumbnails until the user names the folder the viewers reach.
    if (m_thumbFolder.isEmpty() && m_optionThumb) m_thumbFolder = m_optionThumb->GetFolder();
    SetDlgItemText(D::DataFolder, m_dataFolder);
    // A folder taken from the thumbnail options now stands in the edit like a typed one.
    // SaveSettings stores it, and from then on the saved folder wins over the options.
    SetDlgItemText(D::ThumbFolder, m_thumbFolder);
    for (const PairControls& pair : kPairs) {
        SetDlgItemText(pair.from, text(pair.fromKey));
        SetDlgItemText(pair.to, text(pair.toKey));
    }
    // A missing entry reads as 0 and leaves the box clear. Just the value 1 ticks it, so a stored
    // 2 would show as clear and be saved back as 0.
    CheckDlgButton(D::UseKeywordTree, store.GetInt(kSection, QStringLiteral("UseKeywordTree"), 0) == 1);
}

// Reads the controls, not the members. In OnExport it follows CheckInput, which has put the
// trimmed and checked folders back into their edits, so those are what gets stored; the prefixes
// are stored as typed.
void CDiaExportLanViewer::SaveSettings() {
    CSettingsStore& store = m_appData.GetSettingsStore();
    store.PutString(kSection, QStringLiteral("LanFolderData"), GetDlgItemText(D::DataFolder));
    store.PutString(kSection, QStringLiteral("LanFolderThumb"), GetDlgItemText(D::ThumbFolder));
    for (const PairControls& pair : kPairs) {
        store.PutString(kSection, QString::fromLatin1(pair.fromKey), GetDlgItemText(pair.from));
        store.PutString(kSection, QString::fromLatin1(pair.toKey), GetDlgItemText(pair.to));
    }
    store.PutInt(kSection, QStringLiteral("UseKeywordTree"), IsDlgButtonChecked(D::UseKeywordTree) ? 1 : 0);
}

void CDiaExportLanViewer::OnCommand(int id) {
    if (id == D::BrowseData) Browse(D::DataFolder);
    if (id == D::BrowseThumb) Browse(D::ThumbFolder);
    if (id == D::Export) OnExport();
}

void CDiaExportLanViewer::Browse(int control) {
    CDiaDirSelect picker(this);
    picker.SetPath(GetDlgItemText(control));
    // The chosen folder just goes into the edit; it is checked when the export is started.
    if (picker.DoModal() == IDOK) SetDlgItemText(control, picker.GetPath());
}

// path goes in as typed and comes out in the form the check left it, which is then shown in the
// edit. A folder that must exist goes straight to CheckTargetFolder; the other kind goes there too
// unless it is found missing.
bool CDiaExportLanViewer::CheckFolder(QString& path, int control, bool mustExist) {
    bool passes = false;
    // The first check works on a copy, so that CheckTargetFolder still gets the path as typed when
    // the folder turns out not to be missing.
    QString probe = path;
    if (!mustExist && CheckFolderPath(probe) == kFolderMissing) {
        path = probe;
        passes = true;
        const int answer = ZvMessageBox(this, LoadString(Str::AskCreateTargetFolder),
                                        LoadString(Str::CaptionQuestion), MB_YESNO | MB_ICONQUESTION);
        // passes is already true here: No keeps it so and the export goes on without the folder,
        // while Yes followed by a failed creation takes it back.
        if (answer == IDYES && !CreateFolderPath(path)) {
            ZvMessageBox(this, LoadString(Str::MsgFolderNotCreated).arg(path),
                         LoadString(Str::CaptionInformation), MB_OK | MB_ICONINFORMATION);
            passes = false;
        }
    } else {
        passes = CheckTargetFolder(this, path, false);
    }
    if (passes)
        SetDlgItemText(control, path);
    else
        GotoDlgCtrl(control);
    return passes;
}

bool CDiaExportLanViewer::CheckInput() {
    m_dataFolder = GetDlgItemText(D::DataFolder).trimmed();
    m_thumbFolder = GetDlgItemText(D::ThumbFolder).trimmed();
    // The thumbnail folder is not looked at until the data folder has passed, so the user deals
    // with one problem at a time and the focus stays on the first.
    return CheckFolder(m_dataFolder, D::DataFolder, true) &&
           CheckFolder(m_thumbFolder, D::ThumbFolder, false);
}

void CDiaExportLanViewer::SetBusy(bool busy) {
    m_busy = busy;
    for (const int id : {static_cast<int>(D::Export), static_cast<int>(IDCANCEL),
                         static_cast<int>(D::BrowseData), static_cast<int>(D::BrowseThumb)})
        EnableDlgItem(id, !busy);
}

void CDiaExportLanViewer::OnCancel() {
    // The close box and Esc do nothing while the export runs.
    if (!m_busy) CDialogBase::OnCancel();
}

void CDiaExportLanViewer::OnExport() {
    // Must come before SetBusy: this return happens while the guard that brings the buttons back
    // does not exist yet.
    if (!CheckInput()) return;
    SetBusy(true);
    // The buttons come back also when the archive cannot be read and the engine's error goes up.
    const std::unique_ptr<CDiaExportLanViewer, void (*)(CDiaExportLanViewer*)> idle(
        this, [](CDiaExportLanViewer* dialog) { dialog->SetBusy(false); });
    // Declared after the guard, so when an error leaves this function the progress window goes
    // first and the buttons come back after it.
    auto progress = std::make_unique<CDiaStatus1>(this);
    progress->ShowCentered();
    progress->SetRange(4);
    progress->SetPos(0);
    // Saved before the run, so the input is kept even when the export fails.
    SaveSettings();

    COpExportLanViewer run;
    run.SetPictureList(m_pictures);
    run.SetContentFolder(m_contentFolder);
    run.SetDataFolder(m_dataFolder);
    run.SetThumbFolder(m_thumbFolder);
    std::array<COpExportLanViewer::PrefixPair, 3> pairs;
    for (std::size_t i = 0; i < pairs.size(); ++i)
        pairs[i] = {GetDlgItemText(kPairs[i].from), GetDlgItemText(kPairs[i].to)};
    run.SetPrefixPairs(pairs);
    run.SetUseKeywordTree(IsDlgButtonChecked(D::UseKeywordTree));
    run.SetViewerFolder(QDir(m_programFolder).filePath(QStringLiteral("ZvView")));
    // The callback holds a reference to the local pointer, so progress may be reset only after Run
    // has returned.
    run.SetStep([&progress] { progress->StepAndPaint(); });
    const int result = run.Run(m_appData.GetConnectionString());
    progress.reset();

    // The data file was not put in place: say why, and that an earlier one on the share still serves.
    const QString dataFile = QDir(m_dataFolder).filePath(QStringLiteral("bildcd.dat"));
    // Asked before the result code is looked at, so a kept data file gets its own message with the
    // list of problems, whatever Run returned.
    if (run.DataFileKept()) {
        ZvMessageBox(this,
                     LoadString(Str::MsgDataFileKeptForCopies).arg(dataFile) + QStringLiteral("\n\n") +
                         run.GetProblems().join(QLatin1Char('\n')),
                     LoadString(Str::CaptionInformation), MB_OK | MB_ICONWARNING);
        return;
    }
    if (result == COpExportCdRom::kNotCreated || result == COpExportCdRom::kNotWritten) {
        // Without an error text the bare result code fills the reason, so the message does not end
        // up with a gap.
        const QString reason = run.GetErrorText().isEmpty() ? QString::number(result) : run.GetErrorText();
        ZvMessageBox(this, LoadString(Str::MsgDataFileAfterCopiesFailed).arg(dataFile, reason),
                     LoadString(Str::CaptionInformation), MB_OK | MB_ICONWARNING);
        return;
    }
    // Results other than the two handled above, 0 included, are shown by the status box.
    CStatusBox().Show(this, static_cast<short>(result));
    // A share without the viewer's program could not be browsed: say which files are missing.
    if (result == 0 && !run.GetProblems().isEmpty())
        ZvMessageBox(this, run.GetProblems().join(QLatin1Char('\n')), LoadString(Str::CaptionInformation),
                     MB_OK | MB_ICONWARNING);
}

void CDiaExportLanViewer::OnHelpKey() {
    // Without a current main frame hub the help key does nothing.
    if (CMainFrameHub* hub = CMainFrameHub::Current()) hub->SendUserMessage({UM_SHOW_HELP, kHelpTopic, 0});
}

}  // namespace zv
