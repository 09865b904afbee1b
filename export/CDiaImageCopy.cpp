/*
 * Lets the user set up and run a copy of picture files into one folder. The stored options fill
 * the controls when the dialog opens; the copy button first checks the controls and saves them
 * back, and the run then reads its settings from the saved options, not from the controls. During
 * the run a callback moves the progress window, pumps messages and passes on a cancel, while the
 * dialog's own buttons are locked. At the end one message box reports success, cancellation or the
 * files that failed. The picture list has to be set before the copy is started.
 */
#include "CDiaImageCopy.h"

#include <QDate>
#include <memory>

#include "CDiaDirSelect.h"
#include "CDiaStatusBreak.h"
#include "CImageOptionControls.h"
#include "CMainFrameHub.h"
#include "COpCheckMessageQueue.h"
#include "COpImageCopy.h"
#include "CServices.h"
#include "CSettingsStore.h"
#include "CStringTable.h"
#include "DlgCDiaImageCopy.h"
#include "StringIds.h"
#include "TargetFolderCheck.h"
#include "UserMessages.h"
#include "WinTypes.h"

namespace zv {

namespace {

constexpr int kHelpTopic = 75;
// COptionCdrom's flag for section "ImageCopy".
constexpr int kImageCopySection = 1;

namespace D = DlgCDiaImageCopy;

}  // namespace

CDiaImageCopy::CDiaImageCopy(QString databasePath, CSettingsStore& store, QWidget* parent)
    : CDialogBase(QString::fromLatin1(D::kTemplate), parent),
      m_databasePath(std::move(databasePath)),
      m_store(store) {}

bool CDiaImageCopy::OnInitDialog() {
    m_options.Load(m_store, kImageCopySection);
    m_imageOptions = new CImageOptionControls(*this, CImageOptionIds::Standard());
    SetDlgItemText(D::Folder, m_options.GetFolder());
    CheckDlgButton(D::FlipRotate, m_options.GetFlipRotate() != 0);
    CheckDlgButton(D::FilenameBildNr, m_options.GetFilenameBildNr() != 0);
    m_imageOptions->Put(m_options.GetImageParams());
    // There is no switch over the whole group here, so the argument stays true; the call is
    // repeated on a change so that the controls follow their own check boxes.
    m_imageOptions->Connect([this] { m_imageOptions->Enable(true); });
    m_imageOptions->Enable(true);
    return true;
}

void CDiaImageCopy::OnCommand(int id) {
    if (id == D::Browse) Browse();
    if (id == D::Copy) OnCopy();
}

void CDiaImageCopy::Browse() {
    CDiaDirSelect picker(this);
    picker.SetPath(GetDlgItemText(D::Folder));
    // Leaving the picker without OK keeps the folder text as it was.
    if (picker.DoModal() == IDOK) SetDlgItemText(D::Folder, picker.GetPath());
}

// All checks come before the first setter, so a failed check leaves m_options and the store as
// they were. The image values are checked before the folder, because the folder check may ask the
// user to make or empty it and that should not happen for a copy that is refused anyway.
bool CDiaImageCopy::CheckAndSave() {
    // Only values in use are checked: a disabled control never holds the copy up.
    const auto on = [this](int id) { return IsDlgButtonChecked(id); };
    if (on(D::Resize) && !m_imageOptions->CheckMaxSize(100, 10000, Str::MsgMaxEdgeRange)) return false;
    if (on(D::Sign) && !m_imageOptions->CheckSignText()) return false;
    if (on(D::Sign) && !m_imageOptions->CheckAlpha()) return false;
    if (on(D::Compress) && !m_imageOptions->CheckQuality()) return false;
    // The unsharp mask gets only values the other image dialogs would take.
    if (on(D::Sharpen) && !m_imageOptions->CheckSharpen()) return false;
    QString folder = GetDlgItemText(D::Folder).trimmed();
    if (!CheckTargetFolder(this, folder, true)) {
        GotoDlgCtrl(D::Folder);
        return false;
    }
    // The field then shows the same text that is saved and used as the target.
    SetDlgItemText(D::Folder, folder);

    m_options.SetFolder(folder);
    m_options.SetFlipRotate(on(D::FlipRotate) ? 1 : 0);
    m_options.SetFilenameBildNr(on(D::FilenameBildNr) ? 1 : 0);
    m_imageOptions->Take(m_options.ImageParams());
    m_options.Save(m_store, kImageCopySection);
    return true;
}

// The progress callback pumps messages while the copy runs, so a click on this dialog could be
// handled in the middle of it. Locking the buttons keeps a second copy from starting inside the
// first; m_busy carries the same state to OnCancel.
void CDiaImageCopy::SetBusy(bool busy) {
    m_busy = busy;
    for (const int id : {static_cast<int>(D::Copy), static_cast<int>(IDCANCEL), static_cast<int>(D::Browse)})
        EnableDlgItem(id, !busy);
}

void CDiaImageCopy::OnCancel() {
    // The close box and Esc do nothing while the copy runs.
    if (!m_busy) CDialogBase::OnCancel();
}

void CDiaImageCopy::OnCopy() {
    if (!CheckAndSave()) return;
    SetBusy(true);
    // The buttons come back also when the archive cannot be read and the engine's error goes up.
    const std::unique_ptr<CDiaImageCopy, void (*)(CDiaImageCopy*)> idle(
        this, [](CDiaImageCopy* dialog) { dialog->SetBusy(false); });
    // Created after the guard above and so destroyed before it: the buttons come back last, after
    // the message box at the end has been closed and the progress window is gone.
    CDiaStatusBreak progress(this);
    progress.ShowCentered();
    progress.SetTotalText(LoadString(Str::ProgressTotal));
    progress.SetTotalRange(4);
    progress.SetTotalPos(2);
    progress.SetPartText(LoadString(Str::ProgressCopyPictures));
    progress.SetPartRange(static_cast<int>(m_pictures.size()));
    progress.SetPartPos(1);
    COpCheckMessageQueue::PumpOnce();

    COpImageCopy copy(m_databasePath, m_imaging);
    copy.SetPictureList(m_pictures);
    copy.SetTargetFolder(m_options.GetFolder());
    copy.SetImageParams(m_options.GetImageParams());
    copy.SetFlipRotate(m_options.GetFlipRotate() != 0);
    copy.SetNameByNumber(m_options.GetFilenameBildNr() != 0);
    copy.SetYear(QDate::currentDate().year());
    // Returning true asks the copy to stop. The window is captured by reference, which holds
    // because it is declared before the copy object and outlives it.
    copy.SetStep([&progress](int count) {
        COpCheckMessageQueue::PumpOnce();
        progress.SetPartPos(count);
        return progress.IsCancelled() != 0;
    });
    // Run returns false for a cancelled copy; single files that failed are not told by this value
    // but by GetProblems and GetFailedCount.
    const bool cancelled = !copy.Run();
    progress.hide();

    // Success is said only when every file was copied.
    QString text = LoadString(cancelled ? Str::MsgOperationCancelled : Str::MsgImageCopyDone);
    if (!copy.GetProblems().isEmpty()) {
        // The count is put in first and the joined list last, so percent signs in the problem
        // lines are not taken for placeholders.
        const QString problems = LoadString(Str::MsgImageCopyProblems)
                                     .arg(copy.GetFailedCount())
                                     .arg(copy.GetProblems().join(QLatin1Char('\n')));
        // A finished run with 2 failed files shows the problem text alone; a cancelled one shows
        // the cancel text, a blank line and then the problems. Both get the warning icon.
        text = cancelled ? text + QStringLiteral("\n\n") + problems : problems;
    }
    const unsigned icon = copy.GetProblems().isEmpty() ? MB_ICONINFORMATION : MB_ICONWARNING;
    ZvMessageBox(this, text, LoadString(Str::CaptionInformation), MB_OK | icon);
}

void CDiaImageCopy::OnHelpKey() {
    // Without a current main frame the help key does nothing.
    if (CMainFrameHub* hub = CMainFrameHub::Current()) hub->SendUserMessage({UM_SHOW_HELP, kHelpTopic, 0});
}

}  // namespace zv
