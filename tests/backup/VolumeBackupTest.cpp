/*
 * Tests how a backup file is cut into pieces that fit on limited volumes and put together again,
 * and what the user is asked when a volume does not fit. The free-space query that the dialogs
 * accept is the hook for this: a test passes a lambda that can swap the contents of one drive
 * folder before it returns a size. Backup and restore run through their dialogs, with clicks and
 * scripted message box answers, and are judged by the files and texts they leave. An answer has to
 * be queued before the dialog runs, because the box appears inside the click or the event loop.
 */
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QRandomGenerator>

#include "CDiaBackup.h"
#include "CDiaBackupSetup.h"
#include "CDiaRestore.h"
#include "CSettingsStore.h"
#include "DialogDriver.h"
#include "DlgCDiaBackup.h"
#include "DlgCDiaBackupSetup.h"
#include "DlgCDiaRestore.h"
#include "ScriptedServices.h"
#include "TestFiles.h"
#include "VolumeSpace.h"
#include "WinTypes.h"

namespace zv {
namespace {

// A volume takes whole blocks of 10240 bytes as long as their sum stays below free - 10240. With
// 40961 bytes free the limit is 30721, so three blocks (30720) go on one volume; with 40960 the
// third block would just reach the limit, which leaves two blocks and needs a second volume. An
// empty file still counts one volume, and 0 means that not even one block goes on. The last case
// lies beyond 32 bits.
TEST(VolumeSpace, CountsVolumesByTheCopyRule) {
    struct Case {
        qint64 length;
        qint64 free;
        qint64 volumes;
    };
    const Case cases[] = {
        {1000, 1000000, 1},
        {25000, 30720, 3},  // one block per volume: a second would reach free - 10240
        {30720, 40961, 1},
        {30720, 40960, 2},
        {0, 30720, 1},
        {5000, 20480, 0},  // no room for a block
        {10'000'000'000LL, 6'000'000'000LL, 2},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(VolumesNeeded(c.length, c.free), c.volumes) << c.length << " " << c.free;
    }
}

// The name is what follows the last slash, backslash or drive colon. A bare name without such a
// separator gives an empty string, not the name itself.
TEST(VolumeSpace, FileNameOfPath) {
    EXPECT_EQ(FileNameOfPath(QStringLiteral("/tmp/ZELVORIA.BAK")), QStringLiteral("ZELVORIA.BAK"));
    EXPECT_EQ(FileNameOfPath(QStringLiteral("C:\\Temp\\x.bak")), QStringLiteral("x.bak"));
    EXPECT_EQ(FileNameOfPath(QStringLiteral("A:x.bak")), QStringLiteral("x.bak"));
    EXPECT_EQ(FileNameOfPath(QStringLiteral("x.bak")), QString());
}

using test::Click;

// Random content makes a lost, repeated or swapped piece show up when the rebuilt file is
// compared; uniform bytes would hide a swap.
QByteArray RandomBytes(qsizetype size) {
    QByteArray bytes(size, '\0');
    for (char& c : bytes) c = static_cast<char>(QRandomGenerator::global()->bounded(256));
    return bytes;
}

// Volumes stand in as folders: the drive folder is what is "inserted"; each query for its free space
// first swaps in the next volume.
class Volumes : public ::testing::Test {
  protected:
    void SetUp() override {
        root = test::MakeTempFolder(QStringLiteral("volumes"));
        drive = root + QStringLiteral("/drive");
        QDir().mkpath(drive);
    }

    QString VolumeFolder(int n) const { return root + QStringLiteral("/volume%1").arg(n); }

    // Moves whatever the drive holds to the next volume folder.
    void EjectInto(int n) {
        QDir().mkpath(VolumeFolder(n));
        for (const QString& name : QDir(drive).entryList(QDir::Files)) {
            // QFile::rename does not overwrite, so volume n must not hold a file of the same name
            // yet.
            QFile::rename(drive + "/" + name, VolumeFolder(n) + "/" + name);
        }
    }

    // Empties the drive and copies volume n onto it.
    void Insert(int n) {
        // The drive is cleared first because QFile::copy refuses to overwrite. Copying leaves the
        // volume folder intact, and a volume folder that does not exist gives an empty drive.
        for (const QString& name : QDir(drive).entryList(QDir::Files)) QFile::remove(drive + "/" + name);
        for (const QString& name : QDir(VolumeFolder(n)).entryList(QDir::Files)) {
            QFile::copy(VolumeFolder(n) + "/" + name, drive + "/" + name);
        }
    }

    QString root;
    QString drive;
    test::CScriptedServices services;
};

// Each case runs a full backup and then a restore from the pieces it left. For 25000 bytes and
// 30720 free, a volume takes one block, which gives 10240, 10240 and 4520 bytes, with two requests
// for another volume in between.
TEST_F(Volumes, BackupSpreadsTheFileAndRestoreJoinsIt) {
    struct Case {
        qsizetype length;
        qint64 free;
        QList<qint64> pieces;
    };
    const Case cases[] = {
        {25000, 30720, {10240, 10240, 4520}},
        {30720, 40960, {20480, 10240}},  // ends on a whole block: the marker's length ends the restore
        {500, 1000000, {500}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.length);
        QDir(root).removeRecursively();
        QDir().mkpath(drive);
        const QByteArray content = RandomBytes(c.length);
        const QString source = root + QStringLiteral("/ZELVORIA.BAK");
        test::WriteFile(source, content);
        services.messageBoxes.Clear();

        int volumesSeen = 0;
        CDiaBackup backup;
        backup.SetFilePath(source);
        backup.SetTargetPath(drive);
        backup.SetFreeSpaceQuery([&](const QString& folder) {
            EXPECT_EQ(folder, drive);
            // The query acts as the change of media. While the drive is still empty it swaps
            // nothing; once a piece lies there, the volume counts as full and is moved away.
            if (QFile::exists(drive + QStringLiteral("/ZELVORIA.BAK"))) EjectInto(++volumesSeen);
            return c.free;
        });
        backup.Create();
        // The count is worked out ahead of the copying, so it can be checked before Start is
        // clicked.
        EXPECT_EQ(backup.GetDlgItemText(DlgCDiaBackup::CountText).toInt(), c.pieces.size());
        Click(backup, DlgCDiaBackup::StartButton);
        EXPECT_EQ(backup.result(), IDOK);
        // No query follows the last piece, so the test takes the last volume out itself.
        EjectInto(++volumesSeen);
        ASSERT_EQ(volumesSeen, c.pieces.size());
        for (int n = 1; n <= volumesSeen; ++n) {
            EXPECT_EQ(QFileInfo(VolumeFolder(n) + QStringLiteral("/ZELVORIA.BAK")).size(), c.pieces[n - 1])
                << n;
            EXPECT_TRUE(QFile::exists(VolumeFolder(n) + QStringLiteral("/DISKID%1.TXT").arg(n))) << n;
            // The mask drops Qt's separate owner bits (0x7000) and keeps those of user, group and
            // others; only read and write for the user, 0x0600, may remain.
            EXPECT_EQ(QFile::permissions(VolumeFolder(n) + QStringLiteral("/ZELVORIA.BAK")) & 0x0777,
                      QFile::ReadUser | QFile::WriteUser)
                << n;
        }
        EXPECT_EQ(services.messageBoxes.Texts().size(), c.pieces.size() - 1);

        services.messageBoxes.Clear();
        const QString rebuilt = root + QStringLiteral("/rebuilt/ZELVORIA.BAK");
        QDir().mkpath(root + QStringLiteral("/rebuilt"));
        // A readable file of an earlier restore under the name becomes the owner's alone too.
        test::WriteFile(rebuilt, "old");
        QFile::setPermissions(rebuilt, QFile::permissions(rebuilt) | QFile::ReadOther);
        int inserted = 0;
        CDiaRestore restore;
        restore.SetFilePath(rebuilt);
        restore.SetSourcePath(drive);
        restore.SetFreeSpaceQuery([&](const QString&) {
            // Each query puts in the next volume, so the restore has to ask exactly once per
            // volume: a second query would skip a piece.
            Insert(++inserted);
            return qint64(1000000);
        });
        restore.Create();
        Click(restore, DlgCDiaRestore::StartButton);
        EXPECT_EQ(restore.result(), IDOK);
        EXPECT_EQ(inserted, c.pieces.size());
        EXPECT_EQ(test::ReadFile(rebuilt), content);
        EXPECT_EQ(QFile::permissions(rebuilt) & 0x0777, QFile::ReadUser | QFile::WriteUser);
    }
}

// The drive only ever gets the marker DISKID2.TXT, while the restore starts with volume 1. The
// request has to name the wanted number and the drive, and the queued cancel ends the restore
// after that one box.
TEST_F(Volumes, RestoreAsksForTheRightVolume) {
    const QString source = root + QStringLiteral("/ZELVORIA.BAK");
    test::WriteFile(source, RandomBytes(100));
    QDir().mkpath(VolumeFolder(2));
    test::WriteFile(VolumeFolder(2) + QStringLiteral("/DISKID2.TXT"), "100");
    services.messageBoxes.Answer(IDCANCEL);
    CDiaRestore restore;
    restore.SetFilePath(root + QStringLiteral("/out.bak"));
    restore.SetSourcePath(drive);
    restore.SetFreeSpaceQuery([&](const QString&) {
        Insert(2);
        return qint64(1000);
    });
    restore.Create();
    Click(restore, DlgCDiaRestore::StartButton);
    EXPECT_EQ(restore.result(), IDCANCEL);
    EXPECT_EQ(
        services.messageBoxes.Texts(),
        QStringList{QStringLiteral("Im Laufwerk befindet sich nicht der Datenträger 1 !\nLegen Sie bitte den "
                                   "Datenträger 1 in das Laufwerk %1 ein !")
                        .arg(drive)});
}

// With 20480 bytes free the limit is 10240, which a single block already reaches, so no piece
// fits. A free size of -1 stands for a drive without a medium and gets its own text.
TEST_F(Volumes, BackupRefusesAVolumeWithoutRoomAndAMissingDrive) {
    struct Case {
        qint64 free;
        QString text;
    };
    const Case cases[] = {
        {20480,
         QStringLiteral("Auf dem Datenträger in Laufwerk %1 ist nicht genug Platz frei !\nLegen Sie bitte "
                        "einen anderen Datenträger ein.")},
        {-1, QStringLiteral("Legen Sie bitte einen Datenträger in Laufwerk %1 ein !")},
    };
    for (const Case& c : cases) {
        services.messageBoxes.Clear();
        services.messageBoxes.Answer(IDCANCEL);
        CDiaBackup backup;
        backup.SetFilePath(root + QStringLiteral("/ZELVORIA.BAK"));
        backup.SetTargetPath(drive);
        backup.SetFreeSpaceQuery([&](const QString&) { return c.free; });
        backup.Create();
        // Start is not clicked: the check runs from the event loop after Create, and the queued
        // cancel then ends the dialog.
        QCoreApplication::processEvents();
        EXPECT_EQ(backup.result(), IDCANCEL);
        EXPECT_EQ(services.messageBoxes.Texts(), QStringList{c.text.arg(drive)});
    }
}

TEST_F(Volumes, SetupKeepsAnExistingFolderAsTyped) {
    CSettingsStore profile;
    CDiaBackupSetup setup(profile);
    setup.Create();
    // Without a stored value the dialog proposes A: as the drive.
    EXPECT_EQ(setup.GetDlgItemText(DlgCDiaBackupSetup::DriveEdit), QStringLiteral("A:"));
    setup.SetDlgItemText(DlgCDiaBackupSetup::DriveEdit, root + QStringLiteral("/Fehlt"));
    // The refused path leaves the profile untouched and the dialog usable, so the same dialog
    // takes the second entry below.
    Click(setup, 1);
    EXPECT_EQ(services.messageBoxes.Texts(),
              QStringList{QStringLiteral("Definiertes Laufwerk/Verzeichnis existiert nicht.")});
    EXPECT_FALSE(profile.Contains(QStringLiteral("Backup"), QStringLiteral("Drive")));
    QDir().mkpath(root + QStringLiteral("/MixedCase"));
    // Only the trailing slash is dropped on saving. The case of the name stays, which matters on
    // file systems that distinguish it.
    setup.SetDlgItemText(DlgCDiaBackupSetup::DriveEdit, root + QStringLiteral("/MixedCase/"));
    Click(setup, 1);
    EXPECT_EQ(setup.result(), IDOK);
    EXPECT_EQ(profile.GetString(QStringLiteral("Backup"), QStringLiteral("Drive")),
              root + QStringLiteral("/MixedCase"));
}

}  // namespace
}  // namespace zv
