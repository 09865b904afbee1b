#include "CDiaBackupRestore.h"

#include <QDateTime>
#include <QLineEdit>

#include "BackupFileName.h"
#include "CBackup.h"
#include "CBackupProgress.h"
#include "CDbException.h"
#include "CDiaDirSelect.h"
#include "CFileSDF.h"
#include "CFormDisabler.h"
#include "CServices.h"
#include "CSettingsStore.h"
#include "CStringTable.h"
#include "FolderHelpers.h"
#include "HelpTopic.h"
#include "WinTypes.h"

namespace zv {
namespace {

constexpr int kFolderEdit = 1450;
constexpr int kBackupButton = 2068;
constexpr int kChooseButton = 2069;
constexpr int kOpenButton = 2070;
constexpr int kDefaultButton = 2071;
constexpr int kRestoreButton = 3;
constexpr int kHelpTopic = 123;

constexpr int kQuestionCaption = 140;
constexpr int kInformationCaption = 143;
constexpr int kErrorCaption = 250;
constexpr int kNoPath = 28501;
constexpr int kBadDrive = 28502;
constexpr int kBadCharacter = 28503;
constexpr int kCreateFolder = 28504;
constexpr int kAskBackup = 28505;
constexpr int kBackupDone = 28506;
constexpr int kErrorPrefix = 28507;
constexpr int kAskRestore = 28508;
constexpr int kRestoreOverwrites = 28509;
constexpr int kRestoreDone = 28510;
constexpr int kBadFormat = 28511;
constexpr int kUnknownError = 28512;
constexpr int kDefaultSaved = 28513;
constexpr int kMessageCaption = 28514;
constexpr int kBackupCaption = 28515;
constexpr int kBackupFilter = 28516;

}  // namespace

CDiaBackupRestore::CDiaBackupRestore(const QString& databasePath, CSettingsStore& profile, QWidget* parent)
    : CDialogBase(QStringLiteral("CDiaBackupRestore"), parent),
      m_databasePath(databasePath),
      m_profile(profile) {}

bool CDiaBackupRestore::OnInitDialog() {
    if (auto* edit = Item<QLineEdit>(kFolderEdit)) edit->setMaxLength(255);
    SetDlgItemText(kFolderEdit, m_profile.GetString(QStringLiteral("Backup"), QStringLiteral("Drive")));
    return true;
}

void CDiaBackupRestore::OnCommand(int id) {
    switch (id) {
        case kBackupButton:
            OnBackup();
            break;
        case kRestoreButton:
            OnRestore();
            break;
        case kChooseButton:
            OnChooseFolder();
            break;
        case kOpenButton:
            OnOpenFolder();
            break;
        case kDefaultButton:
            OnSaveDefault();
            break;
        default:
            break;
    }
}

void CDiaBackupRestore::OnHelpKey() {
    SendHelpTopic(kHelpTopic);
}

bool CDiaBackupRestore::CheckFolder(QString* folder) {
    *folder = GetDlgItemText(kFolderEdit).trimmed();
    if (folder->isEmpty()) {
        ZvMessageBox(this, LoadString(kNoPath), LoadString(kMessageCaption), MB_OK | MB_ICONWARNING);
        return false;
    }
    switch (CheckFolderPath(*folder)) {
        case kFolderNoDrive:
            ZvMessageBox(this, LoadString(kBadDrive), LoadString(kMessageCaption), MB_OK | MB_ICONWARNING);
            return false;
        case kFolderInvalid:
            ZvMessageBox(this, LoadString(kBadCharacter), LoadString(kMessageCaption),
                         MB_OK | MB_ICONWARNING);
            return false;
        case kFolderMissing:
            // Whatever the answer, the backup is tried; without the folder it fails and says so.
            if (ZvMessageBox(this, LoadString(kCreateFolder), LoadString(kQuestionCaption),
                             MB_YESNO | MB_ICONQUESTION) == IDYES) {
                CreateFolderPath(*folder);
            }
            return true;
        default:
            return true;
    }
}

void CDiaBackupRestore::ShowError(const QString& caption, const QString& what) {
    ZvMessageBox(this, LoadString(kErrorPrefix) + QLatin1Char(' ') + what.left(1024), caption,
                 MB_OK | MB_ICONERROR);
}

void CDiaBackupRestore::OnBackup() {
    QString folder;
    if (!CheckFolder(&folder)) return;
    if (ZvMessageBox(this, LoadString(kAskBackup), LoadString(kQuestionCaption),
                     MB_YESNO | MB_ICONQUESTION) != IDYES) {
        return;
    }
    const QString path = FreeBackupPath(folder, QDateTime::currentDateTime());
    const QString caption = LoadString(kBackupCaption);
    try {
        CBackupProgress progress;
        CBackup backup(&progress);
        if (backup.Backup(m_databasePath, path) != CBackup::kWritten) {
            ShowError(caption, backup.ErrorText());
            return;
        }
    } catch (const CDbException& e) {
        ShowError(caption, e.Message());
        return;
    } catch (const CFileException& e) {
        ShowError(caption, e.Message());
        return;
    }
    ZvMessageBox(this, LoadString(kBackupDone), caption, MB_OK | MB_ICONINFORMATION);
}

void CDiaBackupRestore::OnRestore() {
    const QString folder = GetDlgItemText(kFolderEdit);
    const QString path =
        CServices::FileDialogs().GetOpenFileName(nullptr, QString(), folder, LoadString(kBackupFilter));
    if (path.isEmpty()) return;
    const QString question = LoadString(kAskRestore).arg(path);
    const QString questionCaption = LoadString(kQuestionCaption);
    if (ZvMessageBox(this, question, questionCaption, MB_YESNO | MB_ICONQUESTION) != IDYES) return;
    if (ZvMessageBox(this, LoadString(kRestoreOverwrites) + question, questionCaption,
                     MB_YESNO | MB_ICONQUESTION) != IDYES) {
        return;
    }
    int result = CBackup::kNotOpened;
    try {
        CFormDisabler disabled(this);
        CBackupProgress progress;
        CBackup backup(&progress);
        result = backup.Restore(m_databasePath, path);
    } catch (const CDbException& e) {
        // The restore was rolled back: the database is as it was.
        ShowError(LoadString(kErrorCaption), e.Message());
        return;
    } catch (const CFileException& e) {
        ShowError(LoadString(kErrorCaption), e.Message());
        return;
    }
    if (result == CBackup::kRestored) {
        ZvMessageBox(this, LoadString(kRestoreDone), LoadString(kMessageCaption), MB_OK | MB_ICONINFORMATION);
        m_restored = 1;
    } else {
        ZvMessageBox(this, LoadString(result == CBackup::kBadFormat ? kBadFormat : kUnknownError),
                     LoadString(kErrorCaption), MB_OK | MB_ICONERROR);
    }
}

void CDiaBackupRestore::OnChooseFolder() {
    CDiaDirSelect picker(this);
    picker.SetPath(GetDlgItemText(kFolderEdit));
    picker.SetHideRemovable(0);
    if (picker.DoModal() == IDOK) SetDlgItemText(kFolderEdit, picker.GetPath());
}

void CDiaBackupRestore::OnOpenFolder() {
    CServices::Launcher().OpenDocument(GetDlgItemText(kFolderEdit));
}

void CDiaBackupRestore::OnSaveDefault() {
    m_profile.PutString(QStringLiteral("Backup"), QStringLiteral("Drive"), GetDlgItemText(kFolderEdit));
    ZvMessageBox(this, LoadString(kDefaultSaved), LoadString(kInformationCaption),
                 MB_OK | MB_ICONINFORMATION);
}

}  // namespace zv
