/*
 * Runs backup and restore of the archive database from one dialog, in which the actions share a
 * single folder field. OnCommand routes a button to its handler, and the handlers read the field
 * afresh, so an edited folder counts without being saved. A backup checks the folder, asks once
 * and writes a new file; a restore lets the user pick a file and asks twice before CBackup touches
 * the database. CBackup reports by result code or by exception, and both ways end in a message
 * box. Only a finished restore sets the flag that IsRestored() returns.
 */
#include "CDiaBackupRestore.h"

#include <QDateTime>
#include <QLineEdit>

#include "BackupFileName.h"
#include "CBackup.h"
#include "CBackupProgress.h"
#include "CDbException.h"
#include "CDiaDirSelect.h"
#include "CErrorBoundary.h"
#include "CFileSDF.h"
#include "CFormDisabler.h"
#include "CServices.h"
#include "CSettingsStore.h"
#include "CStringTable.h"
#include "DlgCDiaBackupRestore.h"
#include "DocumentOpening.h"
#include "FolderHelpers.h"
#include "HelpTopic.h"
#include "StringIds.h"
#include "WinTypes.h"

namespace zv {
namespace {

constexpr int kHelpTopic = 123;

}  // namespace

CDiaBackupRestore::CDiaBackupRestore(const QString& databasePath, CSettingsStore& profile, QWidget* parent)
    : CDialogBase(QString::fromLatin1(DlgCDiaBackupRestore::kTemplate), parent),
      m_databasePath(databasePath),
      m_profile(profile) {}

bool CDiaBackupRestore::OnInitDialog() {
    if (auto* edit = Item<QLineEdit>(DlgCDiaBackupRestore::FolderEdit)) edit->setMaxLength(255);
    // CDiaBackupSetup edits the same profile key, so a folder saved in either dialog is the
    // starting value of the other.
    SetDlgItemText(DlgCDiaBackupRestore::FolderEdit,
                   m_profile.GetString(QStringLiteral("Backup"), QStringLiteral("Drive")));
    return true;
}

void CDiaBackupRestore::OnCommand(int id) {
    switch (id) {
        case DlgCDiaBackupRestore::BackupButton:
            OnBackup();
            break;
        case DlgCDiaBackupRestore::RestoreButton:
            OnRestore();
            break;
        case DlgCDiaBackupRestore::ChooseButton:
            OnChooseFolder();
            break;
        case DlgCDiaBackupRestore::OpenButton:
            OnOpenFolder();
            break;
        case DlgCDiaBackupRestore::DefaultButton:
            OnSaveDefault();
            break;
        default:
            break;
    }
}

void CDiaBackupRestore::OnHelpKey() {
    SendHelpTopic(kHelpTopic);
}

// Fills folder with the trimmed text before any check, so the caller's string is set even when the
// result is false. Empty text is refused first. After that a missing drive or a bad character
// refuses, a missing folder only leads to a question, and other results pass.
bool CDiaBackupRestore::CheckFolder(QString* folder) {
    *folder = GetDlgItemText(DlgCDiaBackupRestore::FolderEdit).trimmed();
    if (folder->isEmpty()) {
        ZvMessageBox(this, LoadString(Str::BackupNoPath), LoadString(Str::CaptionBackupMessage),
                     MB_OK | MB_ICONWARNING);
        return false;
    }
    switch (CheckFolderPath(*folder)) {
        case kFolderNoDrive:
            ZvMessageBox(this, LoadString(Str::BackupBadDrive), LoadString(Str::CaptionBackupMessage),
                         MB_OK | MB_ICONWARNING);
            return false;
        case kFolderInvalid:
            ZvMessageBox(this, LoadString(Str::BackupBadCharacter), LoadString(Str::CaptionBackupMessage),
                         MB_OK | MB_ICONWARNING);
            return false;
        case kFolderMissing:
            // Whatever the answer, the backup is tried; without the folder it fails and says so.
            if (ZvMessageBox(this, LoadString(Str::BackupCreateFolder), LoadString(Str::CaptionQuestion),
                             MB_YESNO | MB_ICONQUESTION) == IDYES) {
                CreateFolderPath(*folder);
            }
            return true;
        default:
            return true;
    }
}

// The reason is cut to 1024 characters, which keeps the message box bounded however long the error
// text is; the prefix and a space come on top of that.
void CDiaBackupRestore::ShowError(const QString& caption, const QString& what) {
    ZvMessageBox(this, LoadString(Str::BackupErrorPrefix) + QLatin1Char(' ') + what.left(1024), caption,
                 MB_OK | MB_ICONERROR);
}

void CDiaBackupRestore::OnBackup() {
    QString folder;
    if (!CheckFolder(&folder)) return;
    if (ZvMessageBox(this, LoadString(Str::AskBackup), LoadString(Str::CaptionQuestion),
                     MB_YESNO | MB_ICONQUESTION) != IDYES) {
        return;
    }
    // The time is taken after the user has agreed, so a dialog left open for long does not pass on
    // an old one.
    const QString path = FreeBackupPath(folder, QDateTime::currentDateTime());
    const QString caption = LoadString(Str::CaptionBackup);
    try {
        // CBackup is handed the address of progress, so progress must be declared first: locals go
        // in reverse order, and it outlives backup.
        CBackupProgress progress;
        CBackup backup(&progress);
        if (backup.Backup(m_databasePath, path) != CBackup::kWritten) {
            // ErrorText() has to be read here, while backup still exists. Failures that arrive as
            // exceptions bring their own text to the handlers below.
            ShowError(caption, backup.ErrorText());
            return;
        }
    } catch (const CDbException& e) {
        ShowError(caption, CErrorBoundary::Text(e));
        return;
    } catch (const CFileException& e) {
        ShowError(caption, e.Message());
        return;
    }
    ZvMessageBox(this, LoadString(Str::BackupDone), caption, MB_OK | MB_ICONINFORMATION);
}

void CDiaBackupRestore::OnRestore() {
    const QString folder = GetDlgItemText(DlgCDiaBackupRestore::FolderEdit);
    const QString path =
        CServices::FileDialogs().GetOpenFileName(nullptr, QString(), folder, LoadString(Str::BackupFilter));
    // An empty path means that no file was chosen; nothing has been changed up to here.
    if (path.isEmpty()) return;
    const QString question = LoadString(Str::AskRestore).arg(path);
    const QString questionCaption = LoadString(Str::CaptionQuestion);
    if (ZvMessageBox(this, question, questionCaption, MB_YESNO | MB_ICONQUESTION) != IDYES) return;
    // The second question repeats the first, file path included, with another text in front. Any
    // answer but Yes to either one leaves the database untouched.
    if (ZvMessageBox(this, LoadString(Str::RestoreOverwrites) + question, questionCaption,
                     MB_YESNO | MB_ICONQUESTION) != IDYES) {
        return;
    }
    // Both values are kept outside the try block because backup is gone when it ends; the outcome
    // is shown only after that.
    int result = CBackup::kNotOpened;
    QString refusal;
    try {
        // Declared first and therefore released last, after backup and progress. When an exception
        // is thrown, all three are gone before a handler shows its message.
        CFormDisabler disabled(this);
        CBackupProgress progress;
        CBackup backup(&progress);
        result = backup.Restore(m_databasePath, path);
        refusal = backup.ErrorText();
    } catch (const CDbException& e) {
        // The restore was rolled back: the database is as it was.
        ShowError(LoadString(Str::CaptionError), CErrorBoundary::Text(e));
        return;
    } catch (const CFileException& e) {
        ShowError(LoadString(Str::CaptionError), e.Message());
        return;
    }
    if (result == CBackup::kRestored) {
        ZvMessageBox(this, LoadString(Str::RestoreDone), LoadString(Str::CaptionBackupMessage),
                     MB_OK | MB_ICONINFORMATION);
        // Nothing sets this back to 0: a later restore that fails in the same dialog does not undo
        // the earlier one, and IsRestored() goes on reporting it.
        m_restored = 1;
    } else if (result == CBackup::kBadFormat) {
        // A reason given by CBackup goes before the general text, which is used only when there is
        // none.
        ZvMessageBox(this, refusal.isEmpty() ? LoadString(Str::BackupBadFormat) : refusal,
                     LoadString(Str::CaptionError), MB_OK | MB_ICONERROR);
    } else {
        ZvMessageBox(this, LoadString(Str::BackupUnknownError), LoadString(Str::CaptionError),
                     MB_OK | MB_ICONERROR);
    }
}

// The picker starts at the folder in the field and changes the field only on IDOK. The profile
// stays as it is until OnSaveDefault.
void CDiaBackupRestore::OnChooseFolder() {
    CDiaDirSelect picker(this);
    picker.SetPath(GetDlgItemText(DlgCDiaBackupRestore::FolderEdit));
    picker.SetHideRemovable(0);
    if (picker.DoModal() == IDOK) SetDlgItemText(DlgCDiaBackupRestore::FolderEdit, picker.GetPath());
}

void CDiaBackupRestore::OnOpenFolder() {
    OpenDocumentOrSay(this, GetDlgItemText(DlgCDiaBackupRestore::FolderEdit));
}

// Stores the field as it stands; the checks of CheckFolder come when a backup is started.
void CDiaBackupRestore::OnSaveDefault() {
    m_profile.PutString(QStringLiteral("Backup"), QStringLiteral("Drive"),
                        GetDlgItemText(DlgCDiaBackupRestore::FolderEdit));
    ZvMessageBox(this, LoadString(Str::BackupDefaultSaved), LoadString(Str::CaptionInformation),
                 MB_OK | MB_ICONINFORMATION);
}

}  // namespace zv
