/*
 * Prepares the folders, the database file, the settings and the fixed database rows that the start
 * relies on. The two functions that repair a configured path report the change through their
 * result and leave saving to the caller, while the take-over saves by itself after switching the
 * shared settings store to the old profile and back. The row functions catch nothing, so database
 * exceptions reach the caller.
 */
#include "StartupSteps.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStorageInfo>
#include <array>

#include "CAppData.h"
#include "CDiaStatus1.h"
#include "COpCheckMessageQueue.h"
#include "COptionWindowPos.h"
#include "CRecDatenfeld.h"
#include "CRecFolder.h"
#include "CServices.h"
#include "CSettingsStore.h"
#include "CStringTable.h"
#include "FolderHelpers.h"
#include "StringIds.h"
#include "WinTypes.h"

namespace zv {

namespace {

const QString kPreviousProfile = QStringLiteral("Zelvoria 2.8");
// Sections of the window placements that the take-over copies, in this order.
constexpr std::array<int, 9> kWindowSections = {133, 564, 507, 146, 527, 155, 159, 177, 762};

// Removes trailing slashes but keeps a lone "/": "/data//" becomes "/data", and the root stays the
// root.
QString WithoutSlash(QString folder) {
    while (folder.size() > 1 && folder.endsWith(u'/')) folder.chop(1);
    return folder;
}

}  // namespace

bool CreateDataFolders(const QString& dataFolder) {
    // The chain below stops at the first failure, so the subfolders are made only in a folder
    // already closed to other users.
    const QString folder = WithoutSlash(dataFolder);
    // The data folder holds the archive, its backups and the log: the owner's alone.
    return CreateFolderPath(folder) &&
           QFile::setPermissions(folder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner) &&
           CreateFolderPath(folder + QLatin1Char('/') + CAppData::kDatabaseFolderName) &&
           CreateFolderPath(folder + QLatin1Char('/') + CAppData::kPreviewFolderName);
}

bool EnsureDatabaseFile(CAppData& appData) {
    if (FileExists(appData.GetDatabasePath())) return false;
    const QString target = appData.GetDefaultDatabasePath();
    const QString source = appData.GetProgramFolder() + QLatin1Char('/') + CAppData::kDatabaseFileName;
    // A file already at the default place is never overwritten by the template. QFile::copy
    // carries the source's permissions over, so a read-only template would give a database that
    // cannot be written.
    if (!QFileInfo::exists(target) && QFile::copy(source, target))
        QFile::setPermissions(target, QFile::WriteOwner | QFile::ReadOwner);
    appData.SetDatabasePath(target);
    return true;
}

bool EnsureThumbnailFolder(CAppData& appData) {
    QString folder = appData.GetOptionThumb().GetFolder();
    // Only kFolderMissing leads to a replacement. Other results keep the configured folder, so one
    // whose top folder is absent for the moment is not forgotten.
    if (!folder.isEmpty() && CheckFolderPath(folder) != kFolderMissing) return false;
    appData.GetOptionThumb().SetFolder(WithoutSlash(appData.GetDataFolder()) + QLatin1Char('/') +
                                       CAppData::kPreviewFolderName);
    return true;
}

bool HasPreviousVersion() {
    if (!CSettingsStore::ProfileExists(kPreviousProfile)) return false;
    const CSettingsStore previous(kPreviousProfile);
    return !previous.Keys(QStringLiteral("BildNr")).isEmpty();
}

void TakeOverPreviousVersion(CAppData& appData, QWidget* parent) {
    CSettingsStore& store = appData.GetSettingsStore();
    // Both values are set aside because the Load below replaces them with those of the old
    // profile.
    const QString databasePath = appData.GetDatabasePath();
    const QString thumbnailFolder = appData.GetOptionThumb().GetFolder();

    // Until the name is set back, the store reads the old profile, so everything wanted from
    // there, placements included, has to be fetched into memory in between.
    store.SetProfileName(kPreviousProfile);
    appData.Load();
    std::array<COptionWindowPos, kWindowSections.size()> placements;
    for (size_t i = 0; i < kWindowSections.size(); ++i) placements[i].Load(store, kWindowSections[i]);
    const QString previousThumbnails = appData.GetOptionThumb().GetFolder();

    // Has to come before the saves, which would otherwise write into the old version's settings.
    store.SetProfileName(CAppData::kSettingsFolderName);
    appData.SetDatabasePath(databasePath);
    appData.GetOptionThumb().SetFolder(thumbnailFolder);
    appData.Save();
    for (size_t i = 0; i < kWindowSections.size(); ++i) placements[i].Save(store, kWindowSections[i]);

    if (previousThumbnails.isEmpty() || !QFileInfo(previousThumbnails).isDir()) return;
    if (ZvMessageBox(parent, LoadString(Str::AskCopyThumbnails), QString(), MB_YESNO) != IDYES) return;
    CopyThumbnails(previousThumbnails, thumbnailFolder);
}

bool CopyThumbnails(const QString& from, const QString& to) {
    const QFileInfoList files = QDir(from).entryInfoList({QStringLiteral("*.jpg")}, QDir::Files);
    qint64 total = 0;
    for (const QFileInfo& file : files) total += file.size();
    // With 1000 bytes free, 499 are copied and 500 are refused. For an invalid volume Qt reports
    // -1, and -1 / 2 is 0, so the copy is refused then as well.
    if (QStorageInfo(to).bytesAvailable() / 2 <= total) return false;

    CDiaStatus1 progress;
    progress.setWindowTitle(LoadString(Str::MsgCopyingThumbnails));
    progress.ShowCentered();
    progress.SetRange(100);
    progress.SetPos(0);
    int count = 0;
    for (const QFileInfo& file : files) {
        const QString target = QDir(to).filePath(file.fileName());
        // QFile::copy does not overwrite, so a file of the same name has to go first.
        QFile::remove(target);
        QFile::copy(file.filePath(), target);
        // The bar moves at every tenth file and starts over at each hundred: file 90 shows 90,
        // file 100 shows 0, file 110 shows 10. It signals activity, not the share done.
        if (++count % 10 == 0) {
            progress.SetPos(count % 100);
            COpCheckMessageQueue::PumpMessages();
        }
    }
    progress.hide();
    return true;
}

void EnsureMainFolderRow(const QString& databasePath) {
    CRecFolder folder(databasePath);
    folder.Open();
    // Looking for number 0 first keeps repeated starts from adding the row twice.
    if (!folder.SeekNr(0)) {
        folder.AddNew();
        folder.FO_Nr = 0;
        folder.FO_Name = QStringLiteral("Main");
        folder.Update();
    }
    folder.Close();
}

void EnsureStandardFieldRows(const QString& databasePath) {
    CRecDatenfeld fields(databasePath);
    fields.Open();
    fields.EnsureStandardRows();
    fields.Close();
}

}  // namespace zv
