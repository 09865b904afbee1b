/*
 * Edits where the gallery is sent: an FTP server with its login, or folders on a drive. The fields
 * are filled from the shared web settings, and SaveSettings checks the chosen kind of transfer,
 * takes its fields back and saves. The settings file goes the same way: saving to a file runs
 * SaveSettings first, and loading reads into a copy that replaces the shared settings when the
 * whole file was read. A failed check shows a message or question, puts the focus on the field
 * concerned and keeps the page.
 */
#include "CDiaWebFtp.h"

#include <QFile>
#include <QLineEdit>

#include "CDiaDirSelect.h"
#include "COptionWeb.h"
#include "CServices.h"
#include "CStringTable.h"
#include "CWholeFile.h"
#include "DlgCDiaWebFtp.h"
#include "FolderHelpers.h"
#include "StringIds.h"
#include "WinTypes.h"

namespace zv {

namespace {

namespace D = DlgCDiaWebFtp;

constexpr int kHelpTopic = 96;
constexpr int kFtpTextLength = 100;
constexpr int kFtpRootLength = 200;
constexpr int kFolderLength = 255;

}  // namespace

CDiaWebFtp::CDiaWebFtp(COptionWeb& web, CSettingsStore& store, IPasswordVault& vault, QWidget* parent)
    : CWizardPage(QString::fromLatin1(D::kTemplate), kHelpTopic, parent),
      m_web(web),
      m_store(store),
      m_vault(vault) {}

bool CDiaWebFtp::OnInitDialog() {
    // The limits are set before the fields are filled, since a QLineEdit cuts a longer text to its
    // maximum length when the text is set.
    for (const int id : {int{D::Server}, int{D::Account}, int{D::Password}})
        Item<QLineEdit>(id)->setMaxLength(kFtpTextLength);
    for (const int id : {int{D::FtpRoot}, int{D::FtpEventRoot}})
        Item<QLineEdit>(id)->setMaxLength(kFtpRootLength);
    for (const int id : {int{D::PcRoot}, int{D::PcEventRoot}})
        Item<QLineEdit>(id)->setMaxLength(kFolderLength);
    LoadFromOptions();
    return true;
}

void CDiaWebFtp::LoadFromOptions() {
    SetDlgItemText(D::Server, m_web.GetFtpServer());
    SetDlgItemText(D::Account, m_web.GetFtpAccount());
    const bool store = m_web.GetFtpPasswordStore() != 0;
    CheckDlgButton(D::StorePassword, store);
    // With storing off the field stays empty, even when the shared settings still hold a password
    // for this run of the wizard.
    SetDlgItemText(D::Password, store ? m_web.GetFtpPassword() : QString());
    SetDlgItemText(D::FtpRoot, m_web.GetFtpRootFolder());
    SetDlgItemText(D::FtpEventRoot, m_web.GetFtpRootEventPic());
    SetDlgItemText(D::PcRoot, m_web.GetPcRootFolder());
    SetDlgItemText(D::PcEventRoot, m_web.GetPcRootEventPic());
    // Any value other than 1 selects the folder transfer, so one of the two buttons is on whatever
    // was stored.
    const bool ftp = m_web.GetTypeFtp() == 1;
    CheckDlgButton(D::TypeFtp, ftp);
    CheckDlgButton(D::TypeFolder, !ftp);
}

void CDiaWebFtp::OnCommand(int id) {
    switch (id) {
        case D::BrowsePcRoot:
            Browse(D::PcRoot);
            break;
        case D::BrowsePcEventRoot:
            Browse(D::PcEventRoot);
            break;
        case D::SaveSettings:
            SaveFile();
            break;
        case D::LoadSettings:
            LoadFile();
            break;
        default:
            break;
    }
}

void CDiaWebFtp::Browse(int control) {
    CDiaDirSelect picker(this);
    picker.SetPath(GetDlgItemText(control));
    if (picker.DoModal() == IDOK) SetDlgItemText(control, picker.GetPath());
}

void CDiaWebFtp::Inform(int stringId) {
    ZvMessageBox(this, LoadString(stringId), LoadString(Str::CaptionInformation), MB_OK | MB_ICONINFORMATION);
}

// Checks the path first, asks before a missing root is made, and then creates the folders. For the
// root "D:/web" these are "D:/web", "D:/web/pic_small" and "D:/web/pic_large", and with
// withSqlImport also "D:/web/sqlimport". A root that exists gets its sub-folders without a
// question.
bool CDiaWebFtp::CheckRoot(int control, int questionId, bool withSqlImport) {
    QString root = GetDlgItemText(control).trimmed();
    if (root.isEmpty()) return true;
    switch (CheckFolderPath(root)) {
        case kFolderNoDrive:
            Inform(Str::MsgNoDrive);
            GotoDlgCtrl(control);
            return false;
        case kFolderInvalid:
            Inform(Str::MsgInvalidFolder);
            GotoDlgCtrl(control);
            return false;
        case kFolderMissing:
            if (ZvMessageBox(this, LoadString(questionId), LoadString(Str::CaptionQuestion),
                             MB_YESNO | MB_ICONQUESTION) != IDYES) {
                GotoDlgCtrl(control);
                return false;
            }
            break;
        default:
            break;
    }
    QStringList folders{root, root + QStringLiteral("/pic_small"), root + QStringLiteral("/pic_large")};
    if (withSqlImport) folders << root + QStringLiteral("/sqlimport");
    // The root comes first and the sub-folders after it. The first failure ends the loop, and
    // folders made before it stay on the disk.
    for (const QString& folder : folders) {
        if (!CreateFolderPath(folder)) {
            ZvMessageBox(this, LoadString(Str::MsgFolderNotCreated).arg(folder),
                         LoadString(Str::CaptionInformation), MB_OK | MB_ICONWARNING);
            GotoDlgCtrl(control);
            return false;
        }
    }
    // The checked path goes back into the field, where SaveSettings reads it again.
    SetDlgItemText(control, root);
    return true;
}

// Takes over the fields of the chosen transfer only; the other kind keeps the values it had in
// m_web, so switching back and forth does not lose them.
bool CDiaWebFtp::SaveSettings() {
    const bool ftp = IsDlgButtonChecked(D::TypeFtp);
    if (ftp) {
        if (GetDlgItemText(D::Server).trimmed().isEmpty()) {
            Inform(Str::MsgFtpServerMissing);
            GotoDlgCtrl(D::Server);
            return false;
        }
        if (GetDlgItemText(D::Account).trimmed().isEmpty()) {
            Inform(Str::MsgFtpAccountMissing);
            GotoDlgCtrl(D::Account);
            return false;
        }
        m_web.SetFtpServer(GetDlgItemText(D::Server).trimmed());
        m_web.SetFtpAccount(GetDlgItemText(D::Account).trimmed());
        m_web.SetFtpPasswordStore(IsDlgButtonChecked(D::StorePassword) ? 1 : 0);
        // Not stored unless asked, but used for this wizard's runs.
        m_web.SetFtpPassword(GetDlgItemText(D::Password));
        m_web.SetFtpRootFolder(GetDlgItemText(D::FtpRoot).trimmed());
        m_web.SetFtpRootEventPic(GetDlgItemText(D::FtpEventRoot).trimmed());
    } else {
        // Both roots have to pass before either is taken into the settings. When the first fails,
        // the second is not checked and the user gets one message at a time.
        if (!CheckRoot(D::PcRoot, Str::AskCreateGalleryRoot, true) ||
            !CheckRoot(D::PcEventRoot, Str::AskCreateEventRoot, false))
            return false;
        m_web.SetPcRootFolder(GetDlgItemText(D::PcRoot));
        m_web.SetPcRootEventPic(GetDlgItemText(D::PcEventRoot));
    }
    // Set after the checks, so a refused page does not change the kind of transfer that the
    // transfer page will read.
    m_web.SetTypeFtp(ftp ? 1 : 0);
    // Without a keyring the password is not kept: the run asks for it.
    if (m_web.Save(m_store, m_vault) == COptionWeb::kPasswordUnavailable && ftp)
        Inform(Str::MsgWebPasswordNotKept);
    return true;
}

void CDiaWebFtp::SaveFile() {
    // Saving first brings the checked fields into m_web, which is what the file is written from; a
    // refused page opens no file dialog.
    if (!SaveSettings()) return;
    const QString filter = CFileDialogService::QtFilter(LoadString(Str::FilterFtpSettings));
    const QString path =
        CServices::FileDialogs().GetSaveFileName(this, QString(), QStringLiteral("*.zft"), filter);
    if (path.isEmpty()) return;
    // The file never holds the password.
    CWholeFile file(path);
    // Commit is reached only when opening and writing both went well; a failure in any of the
    // three steps gives the same message.
    if (!file.Open() || m_web.WriteFtpSettings(file) != COptionWeb::kFtpFileOk || !file.Commit())
        Inform(Str::MsgFileCannotBeCreated);
}

void CDiaWebFtp::LoadFile() {
    const QString filter = CFileDialogService::QtFilter(LoadString(Str::FilterFtpSettings));
    const QString path =
        CServices::FileDialogs().GetOpenFileName(this, QString(), QStringLiteral("*.zft"), filter);
    if (path.isEmpty()) return;
    QFile file(path);
    // A file that is not sound changes nothing, and says so.
    COptionWeb loaded = m_web;
    // Emptied before reading, so that a password found afterwards can only have come from the
    // file.
    loaded.SetFtpPassword(QString());
    if (!file.open(QIODevice::ReadOnly) || loaded.ReadFtpSettings(file) != COptionWeb::kFtpFileOk) {
        Inform(Str::MsgFileCannotBeOpened);
        return;
    }
    const QString filePassword = loaded.GetFtpPassword();
    // A file without a password leaves the one already in use in the shared settings.
    if (filePassword.isEmpty()) loaded.SetFtpPassword(m_web.GetFtpPassword());
    // Assigns into the wizard's own object through the reference, so the other pages see the
    // loaded values. Nothing goes to the settings store until SaveSettings runs.
    m_web = loaded;
    LoadFromOptions();
    // A password the file holds fills the field even when it is not to be stored.
    if (!filePassword.isEmpty()) SetDlgItemText(D::Password, filePassword);
}

}  // namespace zv
