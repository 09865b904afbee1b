/*
 * Carries out the menu commands of the picture form, mostly on the record numbers of its list.
 * Handles tells whether an id belongs here and Run dispatches it, so a new command needs a case in
 * both switches. Larger jobs go to functions outside the class, while linking to a folder, default
 * values, thumbnails and the image check have methods here. Those methods take the numbers from
 * the form, tell the user when there is nothing to do, and reach other windows through messages to
 * the main frame hub, which may be absent.
 */
#include "CPictureFormCommands.h"

#include <QAbstractItemModel>

#include "CDiaBildChangeType.h"
#include "CGdPictureImaging.h"
#include "COpCheckMessageQueue.h"
#include "COpThumbCreate.h"
#include "COptionThumb.h"
#include "CPictureListView.h"

#include "CAppData.h"
#include "CDataDefault.h"
#include "CDefaultFieldMap.h"
#include "CDiaPictDetAllg.h"
#include "CDiaPictDetAllg2.h"
#include "CDiaPictDetDigital.h"
#include "CDiaPictDetTech.h"
#include "CDiaStatus1.h"
#include "CFormBild.h"
#include "CMainFrameHub.h"
#include "COpImageCheck.h"
#include "CServices.h"
#include "CStringTable.h"
#include "CommandIds.h"
#include "ExportCommands.h"
#include "FolderHelpers.h"
#include "PictureBulkChange.h"
#include "PictureMetadataImport.h"
#include "PrintJobs.h"
#include "StringIds.h"
#include "TextExportCommand.h"
#include "UserMessages.h"
#include "WebGalleryCommand.h"
#include "WebTransferCommand.h"
#include "WinTypes.h"

namespace zv {

namespace {

constexpr int kHelpTopic = 1;

// The fields of the form and of its four detail pages.
CWidgetFieldAccess FormFields(CFormBild& form) {
    // The lambda holds the form by reference and looks the widget up at each call, so the access
    // object must not outlive the form. Ids are looked up within the given place, the form itself
    // or one of its pages.
    return CWidgetFieldAccess([&form](EFieldPlace place, int id) -> QWidget* {
        switch (place) {
            case EFieldPlace::Form:
                return form.GetDlgItem(id);
            case EFieldPlace::General:
                return form.PageGeneral().GetDlgItem(id);
            case EFieldPlace::General2:
                return form.PageGeneral2().GetDlgItem(id);
            case EFieldPlace::Technical:
                return form.PageTech().GetDlgItem(id);
            case EFieldPlace::Digital:
                return form.PageDigital().GetDlgItem(id);
        }
        // Reached just for a place value that none of the cases names; the caller then gets no
        // widget.
        return nullptr;
    });
}

}  // namespace

// The enabled pointer may be null, and its target is left untouched for a foreign id. Commands are
// reported as enabled even when the list is empty; what happens then is decided when the command
// runs.
bool CPictureFormCommands::Handles(int id, bool* enabled) {
    switch (id) {
        case Cmd::InsertMarkedIntoFolder:
        case Cmd::BulkChange:
        case Cmd::InsertListIntoFolder:
        case Cmd::CheckImageFiles:
        case Cmd::CreateThumbnails:
        case Cmd::ImportMetadata:
        case Cmd::LoadDefaults:
        case Cmd::SaveDefaults:
        case Cmd::FilePrint:
        case Cmd::ExportCdRomViewer:
        case Cmd::ExportLanViewer:
        case Cmd::ExportPictureDataText:
        case Cmd::WebTransfer:
        case Cmd::WebGallery:
        case Cmd::CopyImageFiles:
        case Cmd::Help:
            if (enabled) *enabled = true;
            return true;
        default:
            return false;
    }
}

// The result says that the id belongs here, not that the work succeeded: a cancelled dialog or an
// empty list still gives true. False leaves the id to the caller.
bool CPictureFormCommands::Run(int id) {
    switch (id) {
        case Cmd::InsertMarkedIntoFolder:
            AddMarkedToFolder();
            return true;
        case Cmd::BulkChange:
            RunPictureBulkChange(m_form, m_appData.GetDatabasePath());
            return true;
        case Cmd::InsertListIntoFolder:
            AddAllToFolder();
            return true;
        case Cmd::CheckImageFiles:
            CheckImageFiles();
            return true;
        case Cmd::CreateThumbnails:
            CreateThumbnails();
            return true;
        case Cmd::ImportMetadata:
            RunPictureMetadataImport(m_form, m_appData.GetSettingsStore(), m_appData.GetDatabasePath());
            return true;
        case Cmd::LoadDefaults:
            LoadDefaults();
            return true;
        case Cmd::SaveDefaults:
            SaveDefaults();
            return true;
        case Cmd::FilePrint:
            RunPicturePrintCommand(&m_form, m_appData, m_form.GetAllPictureNumbers());
            return true;
        case Cmd::ExportCdRomViewer:
            // Every row in the list's order, with the general content tree as topics.
            ExportCdRomViewer(&m_form, m_form.GetAllPictureNumbers(), 0);
            return true;
        case Cmd::ExportLanViewer:
            ExportLanViewer(&m_form, m_form.GetAllPictureNumbers());
            return true;
        case Cmd::ExportPictureDataText:
            // Both lists are passed as functions, so no numbers are gathered at this point; marked
            // rows and all rows stay separate sources. The web commands below do the same.
            RunTextExportCommand(
                &m_form, m_appData, [this] { return m_form.GetMarkedPictureNumbers(); },
                [this] { return m_form.GetAllPictureNumbers(); });
            return true;
        case Cmd::WebTransfer:
            RunWebTransferCommand(
                &m_form, m_appData, [this] { return m_form.GetMarkedPictureNumbers(); },
                [this] { return m_form.GetAllPictureNumbers(); });
            return true;
        case Cmd::WebGallery:
            // An empty list makes no gallery.
            if (!m_form.GetAllPictureNumbers().empty()) {
                RunWebGalleryCommand(
                    &m_form, m_appData, [this] { return m_form.GetMarkedPictureNumbers(); },
                    [this] { return m_form.GetAllPictureNumbers(); });
            }
            return true;
        case Cmd::CopyImageFiles:
            // The third argument tells whether the list has any rows at all. Without a resulting
            // choice nothing is copied, yet the command counts as handled.
            if (const auto pictures = ChoosePictures(
                    &m_form, CDiaBildChangeType::kCopyFiles,
                    m_form.GetPictureListCtrl()->model()->rowCount() > 0,
                    [this] { return m_form.GetMarkedPictureNumbers(); },
                    [this] { return m_form.GetAllPictureNumbers(); }))
                CopyImageFiles(&m_form, *pictures);
            return true;
        case Cmd::Help:
            // The help page of the picture window rather than the start page.
            if (CMainFrameHub* hub = CMainFrameHub::Current())
                hub->SendUserMessage(CUserMessage{UM_SHOW_HELP, kHelpTopic, 0});
            return true;
        default:
            return false;
    }
}

void CPictureFormCommands::Inform(int textId) const {
    ZvMessageBox(&m_form, LoadString(textId), LoadString(Str::CaptionInformation),
                 MB_OK | MB_ICONINFORMATION);
}

void CPictureFormCommands::AddMarkedToFolder() {
    const std::vector<qint32> pictures = m_form.GetMarkedPictureNumbers();
    if (pictures.empty()) {
        Inform(574);
        return;
    }
    // Marked rows are a deliberate choice, so they are linked without a question; AddAllToFolder
    // passes true and has the user confirm first.
    TransferToFolder(pictures, false, &m_form);
}

void CPictureFormCommands::AddAllToFolder() {
    const std::vector<qint32> pictures = m_form.GetAllPictureNumbers();
    if (pictures.empty()) {
        Inform(649);
        return;
    }
    TransferToFolder(pictures, true, &m_form);
}

// False means that no folder was selected or the user declined the question. True also covers a
// list in which no usable number was left, where no message is sent.
bool CPictureFormCommands::TransferToFolder(const std::vector<qint32>& pictures, bool askFirst,
                                            QWidget* parent) {
    CMainFrameHub* hub = CMainFrameHub::Current();
    // Only the answer 1 counts as a selected folder; a missing hub is treated like no folder. This
    // is settled before the question, so the user is not asked to confirm something that cannot be
    // done.
    if (!hub || hub->SendUserMessage(CUserMessage{UM_QUERY_FOLDER_SELECTED, 0, 0}) != 1) {
        ZvMessageBox(parent, LoadString(Str::MsgSelectFolderFirst), LoadString(Str::CaptionInformation),
                     MB_OK | MB_ICONINFORMATION);
        return false;
    }
    if (askFirst && ZvMessageBox(parent, LoadString(Str::AskInsertListIntoFolder),
                                 LoadString(Str::CaptionQuestion), MB_YESNO | MB_ICONQUESTION) != IDYES)
        return false;
    // Negative numbers are left out: 12, -1, 15 become 12, 15.
    QVariantList listed;
    listed.reserve(static_cast<qsizetype>(pictures.size()));
    for (qint32 picture : pictures)
        if (picture >= 0) listed.append(picture);
    if (listed.isEmpty()) return true;
    // One message for the command: the folder window links them in one transaction and shows them at once.
    CDiaStatus1 progress;
    progress.ShowCentered();
    // The range counts the pictures as given, negative ones included. As one message does the
    // whole work, the bar goes from 0 straight to the end, with no steps between.
    progress.SetRange(static_cast<int>(pictures.size()));
    progress.SetPos(0);
    // Sent, not posted, so the bar is moved to its end after the call has returned.
    hub->SendUserMessage(CUserMessage{UM_ADD_PICTURES_TO_FOLDER, listed, 0});
    progress.SetPos(static_cast<int>(pictures.size()));
    progress.hide();
    return true;
}

void CPictureFormCommands::LoadDefaults() {
    // A reference to the application's own defaults object: reading the file replaces values
    // there, not in a copy. The file is read at each call, so the form gets what is on disk at
    // that moment.
    CDataDefault& defaults = m_appData.GetDataDefault();
    defaults.Read(m_appData.GetDataDefaultFile());
    CWidgetFieldAccess fields = FormFields(m_form);
    m_form.ApplyFieldValues([&] { CDefaultFieldMap::ApplyToFields(defaults, fields); });
}

void CPictureFormCommands::SaveDefaults() {
    CDataDefault& defaults = m_appData.GetDataDefault();
    // The form's values go into the shared defaults object before the file is written, so they
    // stay in memory even when writing fails.
    CDefaultFieldMap::TakeFromFields(FormFields(m_form), defaults);
    const QString file = m_appData.GetDataDefaultFile();
    QString reason;
    // Zero means written. Any other result shows the file together with the reason that Write
    // filled in.
    if (defaults.Write(file, &reason) != 0)
        ZvMessageBox(&m_form, LoadString(Str::MsgDefaultsNotSaved).arg(FileNotWrittenText(file, reason)),
                     LoadString(Str::CaptionInformation), MB_OK | MB_ICONWARNING);
}

void CPictureFormCommands::CreateThumbnails() {
    const COptionThumb& options = m_appData.GetOptionThumb();
    // Checked ahead of the dialog, so nobody chooses a scope for thumbnails that are switched off.
    if (options.GetOn() == 0) {
        Inform(Str::MsgThumbnailsOff);
        return;
    }
    CDiaBildChangeType choice(CDiaBildChangeType::kThumbnails, &m_form);
    if (choice.DoModal() != IDOK) return;
    // Any scope other than the marked one takes the whole list. The numbers are held in a local
    // vector, so the loop below keeps to them even if the list changes while messages are handled.
    const std::vector<qint32> pictures = choice.GetScope() == CDiaBildChangeType::kMarked
                                             ? m_form.GetMarkedPictureNumbers()
                                             : m_form.GetAllPictureNumbers();
    if (pictures.empty()) {
        Inform(Str::MsgSelectOneEntry);
        return;
    }
    COpThumbCreate op(m_appData.GetDatabasePath());
    // The operation gets a pointer to the application's options; these are not a local copy, so
    // they are not destroyed ahead of it at the end of this method.
    op.SetThumbOptions(&options);
    CGdPictureImaging imaging;
    {
        // The inner block ends the life of the progress window before the closing message appears.
        CDiaStatus1 progress(&m_form);
        progress.ShowCentered();
        progress.SetRange(static_cast<int>(pictures.size()));
        for (const qint32 nr : pictures) {
            progress.Step();
            // The loop runs in the window's own thread; handling waiting messages before each
            // picture lets the progress be painted during a long run.
            COpCheckMessageQueue::PumpMessages();
            op.CreateForPicture(nr, imaging);
        }
    }
    // Posted, not sent: this method does not wait for the receivers and goes on to its closing
    // message.
    if (CMainFrameHub* hub = CMainFrameHub::Current()) hub->PostUserMessage({UM_THUMBNAILS_MADE, 0, 0});
    Inform(Str::MsgThumbnailsDone);
}

void CPictureFormCommands::CheckImageFiles() {
    COpImageCheck check(m_appData.GetDatabasePath());
    // The check covers the whole list, whatever is marked, and has to be given the numbers before
    // Run, whose returned text is shown as it is.
    check.SetPictureList(m_form.GetAllPictureNumbers());
    ZvMessageBox(&m_form, check.Run(), LoadString(Str::AppTitle), MB_OK);
}

}  // namespace zv
