/*
 * Fills a folder for a CD-ROM with the picture copies, the viewer's files and the data file, in
 * that order. OnExport drives it: CheckInput validates the controls and moves them into m_options,
 * from which the later steps take their settings. Messages are pumped during the run so that the
 * progress window can be cancelled, which is why SetBusy locks the dialog's buttons and OnCancel
 * tests m_busy. Problems gather in the COpCdromCopy object and decide at the end whether the
 * dialog closes or stays open.
 */
#include "CDiaFolderCdrom.h"

#include <QAbstractButton>
#include <QDate>
#include <QDir>
#include <QLineEdit>
#include <memory>

#include "CAppData.h"
#include "CDbConnection.h"
#include "CDiaDirSelect.h"
#include "CDiaStatusBreak.h"
#include "CImageOptionControls.h"
#include "CMainFrameHub.h"
#include "COpCdromCopy.h"
#include "COpCheckMessageQueue.h"
#include "COpExportCdRom.h"
#include "CServices.h"
#include "CStringTable.h"
#include "DlgCDiaFolderCdrom.h"
#include "FolderHelpers.h"
#include "StringIds.h"
#include "TargetFolderCheck.h"
#include "UserMessages.h"
#include "WinTypes.h"

namespace zv {

namespace {

constexpr int kHelpTopic = 54;
constexpr int kInfoTextLength = 40;

namespace D = DlgCDiaFolderCdrom;

}  // namespace

CDiaFolderCdrom::CDiaFolderCdrom(CAppData& appData, QWidget* parent)
    : CDialogBase(QString::fromLatin1(D::kTemplate), parent), m_appData(appData) {}

bool CDiaFolderCdrom::OnInitDialog() {
    m_options.Load(m_appData.GetSettingsStore(), 0);
    m_imageOptions = new CImageOptionControls(*this, CImageOptionIds::Standard());
    Item<QLineEdit>(D::InfoText)->setMaxLength(kInfoTextLength);
    SetDlgItemText(D::Folder, m_options.GetFolder());
    CheckDlgButton(D::UseKeywordTree, m_options.GetUseKeywordTree() != 0);
    CheckDlgButton(D::CopyPictures, m_options.GetCheckData() != 0);
    m_imageOptions->Put(m_options.GetImageParams());
    m_imageOptions->Connect([this] { EnableControls(); });
    connect(Item<QAbstractButton>(D::CopyPictures), &QAbstractButton::clicked, this,
            [this] { EnableControls(); });
    // The clicked signal comes from a click and not from a state set by code, so the loaded
    // settings need this first call.
    EnableControls();
    return true;
}

void CDiaFolderCdrom::EnableControls() {
    m_imageOptions->Enable(IsDlgButtonChecked(D::CopyPictures));
}

void CDiaFolderCdrom::OnCommand(int id) {
    if (id == D::Browse) Browse();
    if (id == D::Export) OnExport();
}

void CDiaFolderCdrom::Browse() {
    CDiaDirSelect picker(this);
    picker.SetPath(GetDlgItemText(D::Folder));
    if (picker.DoModal() == IDOK) SetDlgItemText(D::Folder, picker.GetPath());
}

bool CDiaFolderCdrom::CheckInput() {
    QString folder = GetDlgItemText(D::Folder).trimmed();
    // Every value is checked before the folder is made or cleared: a value refused later would leave it
    // behind.
    QString named = folder;
    // CheckFolderPath gets a copy, so the folder handed to CheckTargetFolder below is still the
    // trimmed input. A missing folder passes here, as it can still be made.
    const int state = CheckFolderPath(named);
    if (state != kFolderExists && state != kFolderMissing) {
        ZvMessageBox(this, LoadString(Str::MsgValidFolderName), LoadString(Str::CaptionInformation),
                     MB_OK | MB_ICONINFORMATION);
        GotoDlgCtrl(D::Folder);
        return false;
    }
    const bool copy = IsDlgButtonChecked(D::CopyPictures);
    // Only values in use are checked: a disabled control never holds the export up.
    const auto on = [this, copy](int id) { return copy && IsDlgButtonChecked(id); };
    // With copying off, a maximum edge of 50 goes unchecked; with copying and resizing on, it is
    // held against the limits 100 and 10000. Each refusal returns before m_options is touched.
    if (on(D::Resize) && !m_imageOptions->CheckMaxSize(100, 10000, Str::MsgMaxEdgeRange)) return false;
    if (on(D::Sign) && !m_imageOptions->CheckSignText()) return false;
    if (on(D::Sharpen) && !m_imageOptions->CheckSharpen()) return false;
    if (on(D::Sign) && !m_imageOptions->CheckAlpha()) return false;
    if (on(D::Compress) && !m_imageOptions->CheckQuality()) return false;
    if (!CheckTargetFolder(this, folder, true)) {
        GotoDlgCtrl(D::Folder);
        return false;
    }
    // The field then shows the same text that goes into the settings.
    SetDlgItemText(D::Folder, folder);

    m_options.SetFolder(folder);
    m_options.SetCheckData(copy ? 1 : 0);
    m_imageOptions->Take(m_options.ImageParams());
    m_options.SetUseKeywordTree(IsDlgButtonChecked(D::UseKeywordTree) ? 1 : 0);
    m_options.Save(m_appData.GetSettingsStore(), 0);
    return true;
}

// The export pumps messages, so a click on Export would otherwise start a second run inside the
// first. Esc and the close box do not need the button, so m_busy has to stop them in OnCancel.
void CDiaFolderCdrom::SetBusy(bool busy) {
    m_busy = busy;
    for (const int id :
         {static_cast<int>(D::Export), static_cast<int>(IDCANCEL), static_cast<int>(D::Browse)})
        EnableDlgItem(id, !busy);
}

void CDiaFolderCdrom::OnCancel() {
    // The close box and Esc do nothing while the export runs.
    if (!m_busy) CDialogBase::OnCancel();
}

bool CDiaFolderCdrom::WriteDataFile() {
    const CImageParams& image = m_options.GetImageParams();
    const bool copies = m_options.GetCheckData() != 0;
    COpExportCdRom writer;
    writer.SetPictureList(m_pictures);
    writer.SetFolder(m_options.GetFolder());
    writer.SetContentFolder(m_contentFolder);
    // Read from the control, because CheckInput does not put the info text into m_options.
    writer.SetInfoText(GetDlgItemText(D::InfoText));
    writer.SetMode(0);
    writer.SetUseKeywordTree(m_options.GetUseKeywordTree() != 0);
    // True only when copies are made and at least one change is on: resizing ticked with copying
    // off gives false.
    writer.SetImageChanges(copies && (image.resizeOn != 0 || image.signOn != 0 || image.sharpenOn != 0 ||
                                      image.compressOn != 0));
    CDbConnection connection(m_appData.GetConnectionString());
    // Stays in place when the connection cannot be opened, so that case is reported as a failure
    // too.
    int result = COpExportCdRom::kDatabaseError;
    if (connection.Open()) {
        writer.CollectKeywords(connection);
        writer.CollectAliases(connection);
        result = writer.WriteDataFile(connection);
        connection.Close();
    }
    if (result == COpExportCdRom::kDone) return true;
    // Copies without their data file would be a folder the viewer cannot open.
    const QString file = QDir(m_options.GetFolder()).filePath(QStringLiteral("bildcd.dat"));
    // The result number stands in when the writer has no error text, so the message still gives a
    // reason.
    const QString reason = writer.GetErrorText().isEmpty() ? QString::number(result) : writer.GetErrorText();
    ZvMessageBox(this, LoadString(Str::MsgDataFileAfterCopiesFailed).arg(file, reason),
                 LoadString(Str::CaptionInformation), MB_OK | MB_ICONWARNING);
    return false;
}

void CDiaFolderCdrom::OnExport() {
    if (!CheckInput()) return;
    // Follows the input check, so a refusal leaves the buttons alone. The guard below frees
    // nothing: its unique_ptr holds this dialog just to have the deleter call SetBusy(false). As
    // progress is declared after the guard, its window goes first and the buttons come back after
    // it.
    SetBusy(true);
    // The buttons come back also when the archive cannot be read and the engine's error goes up.
    const std::unique_ptr<CDiaFolderCdrom, void (*)(CDiaFolderCdrom*)> idle(
        this, [](CDiaFolderCdrom* dialog) { dialog->SetBusy(false); });
    CDiaStatusBreak progress(this);
    progress.ShowCentered();
    progress.SetTotalText(LoadString(Str::ProgressTotal));
    // The total steps are 1 preparation, 2 copying, 3 the viewer's files and 4 the data file. With
    // copying off the bar goes from 1 straight to 3.
    progress.SetTotalRange(4);
    progress.SetTotalPos(1);
    progress.SetPartText(LoadString(Str::ProgressDataFile));
    progress.SetPartRange(3);
    progress.SetPartPos(1);
    COpCheckMessageQueue::PumpOnce();

    // Needed even with copying off, since it also copies the viewer's files and keeps the list of
    // problems.
    COpCdromCopy copy(m_appData.GetDatabasePath(), m_imaging);
    copy.SetPictureList(m_pictures);
    copy.SetTargetFolder(m_options.GetFolder());
    copy.SetImageParams(m_options.GetImageParams());
    copy.SetYear(QDate::currentDate().year());
    bool cancelled = false;
    if (m_options.GetCheckData() != 0) {
        progress.SetTotalPos(2);
        progress.SetPartText(LoadString(Str::ProgressCopyPictures));
        progress.SetPartRange(static_cast<int>(m_pictures.size()));
        progress.SetPartPos(1);
        // The pump lets a click on the progress window's Cancel arrive before IsCancelled is
        // asked, so it counts at this picture.
        copy.SetStep([&progress](int count) {
            COpCheckMessageQueue::PumpOnce();
            progress.SetPartPos(count);
            return progress.IsCancelled() != 0;
        });
        cancelled = !copy.CopyPictures();
    }
    // The viewer's files come also after a cancel: the folder stays browsable.
    progress.SetTotalPos(3);
    // Marks where the picture problems end, because the viewer's problems are added to the same
    // list. With 3 lines now and 5 afterwards, first(3) gives the picture lines and mid(3) the 2
    // of the viewer.
    const qsizetype pictureLines = copy.GetProblems().size();
    copy.CopyViewerFiles(QDir(m_programFolder).filePath(QStringLiteral("ZvView")));
    // The data file comes last, and only over copies that were all written: a viewer never reads one that
    // names a picture the folder lacks, and an earlier export stays usable when the disk fills.
    progress.SetTotalPos(4);
    progress.SetPartText(LoadString(Str::ProgressDataFile));
    const QString dataFile = QDir(m_options.GetFolder()).filePath(QStringLiteral("bildcd.dat"));
    // This way out leaves the data file alone and the dialog open. The list is not split here, so
    // problems with the viewer's files appear in it as well.
    if (copy.GetUnwrittenCount() > 0) {
        progress.hide();
        ZvMessageBox(this,
                     LoadString(Str::MsgDataFileKeptForCopies).arg(dataFile) + QStringLiteral("\n\n") +
                         LoadString(Str::MsgExportProblems)
                             .arg(copy.GetFailedCount())
                             .arg(copy.GetProblems().join(QLatin1Char('\n'))),
                     LoadString(Str::CaptionInformation), MB_OK | MB_ICONWARNING);
        return;
    }
    COpCheckMessageQueue::PumpOnce();
    // WriteDataFile has already told the reason, so nothing more is shown.
    if (!WriteDataFile()) return;
    progress.hide();
    const QStringList pictureProblems = copy.GetProblems().first(pictureLines);
    const QStringList viewerProblems = copy.GetProblems().mid(pictureLines);

    // Each kind of trouble adds one paragraph, and no paragraph means success. A cancel together
    // with one viewer problem gives two paragraphs, a warning icon and a dialog that stays open.
    QStringList parts;
    if (cancelled) parts << LoadString(Str::MsgStatExportCancelled);
    if (!pictureProblems.isEmpty()) {
        parts << LoadString(Str::MsgExportProblems)
                     .arg(copy.GetFailedCount())
                     .arg(pictureProblems.join(QLatin1Char('\n')));
    }
    // A folder without the viewer cannot be browsed by the customer: never a success.
    if (!viewerProblems.isEmpty())
        parts << LoadString(Str::MsgExportWithoutViewer).arg(viewerProblems.join(QLatin1Char('\n')));
    const bool success = parts.isEmpty();
    const QString text = success ? LoadString(Str::MsgStatExportDone) : parts.join(QStringLiteral("\n\n"));
    ZvMessageBox(this, text, LoadString(Str::CaptionInformation),
                 MB_OK | (success ? MB_ICONINFORMATION : MB_ICONWARNING));
    // Done: nothing is left to do here. Otherwise the dialog stays for another try.
    if (success) EndDialog(IDOK);
}

void CDiaFolderCdrom::OnHelpKey() {
    // Without a current hub the help key does nothing.
    if (CMainFrameHub* hub = CMainFrameHub::Current()) hub->SendUserMessage({UM_SHOW_HELP, kHelpTopic, 0});
}

}  // namespace zv
