/*
 * Tests the backup dialog and the naming of backup files against an actual archive, with the
 * backups written to temporary folders. Typically a test enters a folder, clicks a button,
 * compares the boxes shown with the expected texts and then checks the effect on disk, in the
 * database or in the settings. Message boxes, file dialogs and program launches are scripted
 * through the fixture's services, so answers are queued before the click, in the order the
 * questions come. Shown boxes are recorded until Clear, so tests with several runs clear them in
 * between.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QFileInfo>

#include "ArchiveDump.h"
#include "ArchiveFixture.h"
#include "BackupFileName.h"
#include "CBackup.h"
#include "CBackupFormat.h"
#include "CDiaBackupRestore.h"
#include "CSettingsStore.h"
#include "CStringTable.h"
#include "DialogDriver.h"
#include "DlgCDiaBackupRestore.h"
#include "ScriptedServices.h"
#include "TestFiles.h"
#include "WinTypes.h"

namespace zv {
namespace {

using test::Click;

// Returns bare file names sorted by name, without the folder. A folder that does not exist gives
// an empty list, so callers can count files without checking for it first.
QStringList BakFiles(const QString& folder) {
    return QDir(folder).entryList({QStringLiteral("*.bak")}, QDir::Files, QDir::Name);
}

// The name is built from two-digit year, month and day, then hour, minute and second, each padded
// with zeros: 2 January 2009, 03:04:05 becomes 090102_030405.
TEST(BackupFileName, FormatsTheMomentAndAvoidsTakenNames) {
    const QDateTime moment(QDate(2025, 3, 17), QTime(14, 25, 30));
    EXPECT_EQ(BackupFileName(moment), QStringLiteral("250317_142530_Zelvoria.bak"));
    EXPECT_EQ(BackupFileName(QDateTime(QDate(2009, 1, 2), QTime(3, 4, 5))),
              QStringLiteral("090102_030405_Zelvoria.bak"));
    const QString folder = test::MakeTempFolder(QStringLiteral("names"));
    EXPECT_EQ(FreeBackupPath(folder, moment), folder + QStringLiteral("/250317_142530_Zelvoria.bak"));
    // With the plain name and _2 both taken, the next free name is _3. The numbering starts at 2
    // because the file without a suffix counts as the first.
    test::WriteFile(folder + QStringLiteral("/250317_142530_Zelvoria.bak"), "x");
    test::WriteFile(folder + QStringLiteral("/250317_142530_Zelvoria_2.bak"), "x");
    EXPECT_EQ(FreeBackupPath(folder, moment), folder + QStringLiteral("/250317_142530_Zelvoria_3.bak"));
}

class BackupDialog : public ::testing::Test {
  protected:
    void SetUp() override {
        database = test::NewArchive(QStringLiteral("archive.db"));
        // This one row is what the restore test deletes and expects to get back.
        test::ExecOn(database, QStringLiteral("INSERT INTO Tbl_Filter VALUES (1, 'Suche')"));
        folder = test::MakeTempFolder(QStringLiteral("backups"));
    }

    QString database;
    QString folder;
    CSettingsStore profile;
    test::CScriptedServices services;
};

TEST_F(BackupDialog, OpensWithTheDefaultFolderOfTheProfile) {
    // Stored before the dialog is built, since the dialog fills its folder field from the profile
    // while it is being set up.
    profile.PutString(QStringLiteral("Backup"), QStringLiteral("Drive"), folder);
    CDiaBackupRestore dialog(database, profile);
    dialog.Create();
    EXPECT_EQ(dialog.GetDlgItemText(DlgCDiaBackupRestore::FolderEdit), folder);
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Datensicherung"));
}

// Runs the dialog once per case. Blank or invalid paths end with one message and no question, so
// they queue no answers. A trailing separator is accepted, and the backup still lands in the
// folder itself.
TEST_F(BackupDialog, BackupChecksTheFolderFirst) {
    struct Case {
        const char* name;
        QString folderText;
        QList<int> answers;
        QStringList texts;  // every box shown, in order
        bool written;
    };
    const QString missing = folder + QStringLiteral("/neu/unter");
    const Case cases[] = {
        {"blanks only",
         QStringLiteral("   "),
         {},
         {QStringLiteral("Ein Pfad muss erfasst oder ausgewählt werden.")},
         false},
        {"invalid character",
         folder + QStringLiteral("/a|b"),
         {},
         {QStringLiteral("Der Pfad enthält min. ein ungültiges Zeichen.")},
         false},
        {"existing folder with trailing separator",
         folder + QStringLiteral("/"),
         {IDYES},
         {QStringLiteral("Backup erstellen?"),
          QStringLiteral("Die Datensicherung konnte erfolgreich erstellt werden.")},
         true},
        {"no to the question", folder, {IDNO}, {QStringLiteral("Backup erstellen?")}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Removes what an earlier case wrote, so the count below is 0 or 1 for this case alone.
        for (const QString& file : BakFiles(folder)) QFile::remove(folder + "/" + file);
        services.messageBoxes.Clear();
        for (const int answer : c.answers) services.messageBoxes.Answer(answer);
        CDiaBackupRestore dialog(database, profile);
        dialog.Create();
        dialog.SetDlgItemText(DlgCDiaBackupRestore::FolderEdit, c.folderText);
        Click(dialog, DlgCDiaBackupRestore::BackupButton);
        // Comparing the whole list also catches an extra box, not just a missing or wrong one.
        EXPECT_EQ(services.messageBoxes.Texts(), c.texts);
        EXPECT_EQ(BakFiles(folder).size(), c.written ? 1 : 0);
    }
    EXPECT_FALSE(QFileInfo::exists(missing));
}

TEST_F(BackupDialog, MissingFolderIsMadeOnYesAndTheBackupFailsOnNo) {
    const QString missing = folder + QStringLiteral("/neu/unter");
    {
        // The first answer declines creating the folder, the second agrees to the backup.
        // Declining does not stop the process: the backup question still comes, and the attempt
        // then fails for want of the folder. That makes three boxes, with the error as texts[2].
        services.messageBoxes.Answer(IDNO);
        services.messageBoxes.Answer(IDYES);
        CDiaBackupRestore dialog(database, profile);
        dialog.Create();
        dialog.SetDlgItemText(DlgCDiaBackupRestore::FolderEdit, missing);
        Click(dialog, DlgCDiaBackupRestore::BackupButton);
        const QStringList texts = services.messageBoxes.Texts();
        ASSERT_EQ(texts.size(), 3);
        EXPECT_EQ(texts[0], QStringLiteral("Der Ordner existiert nicht.\nSoll der Ordner erzeugt werden?"));
        EXPECT_TRUE(texts[2].startsWith(QStringLiteral("Ein Fehler ist aufgetreten: ")))
            << texts[2].toStdString();
        EXPECT_EQ(services.messageBoxes.ShownBoxes()[2].caption, QStringLiteral("Backup"));
        EXPECT_FALSE(QFileInfo::exists(missing));
    }
    // The refusal had to be tested first, because once the folder exists the question about
    // creating it would not come. Clearing drops the three recorded boxes before the second run.
    services.messageBoxes.Clear();
    services.messageBoxes.Answer(IDYES);
    services.messageBoxes.Answer(IDYES);
    CDiaBackupRestore dialog(database, profile);
    dialog.Create();
    dialog.SetDlgItemText(DlgCDiaBackupRestore::FolderEdit, missing);
    Click(dialog, DlgCDiaBackupRestore::BackupButton);
    EXPECT_EQ(services.messageBoxes.Texts().last(),
              QStringLiteral("Die Datensicherung konnte erfolgreich erstellt werden."));
    // Two levels, neu and unter, were missing, so finding the file here shows that both were made.
    // The size is asserted first because the next line reads element 0.
    ASSERT_EQ(BakFiles(missing).size(), 1);
    EXPECT_TRUE(BakFiles(missing)[0].endsWith(QStringLiteral("_Zelvoria.bak")));
}

TEST_F(BackupDialog, RestoreAsksTwiceAndReportsTheResult) {
    const QString good = folder + QStringLiteral("/good.bak");
    ASSERT_EQ(CBackup().Backup(database, good), CBackup::kWritten);
    // The row is deleted after the backup was taken, so it can come back only through a successful
    // restore.
    test::ExecOn(database, QStringLiteral("DELETE FROM Tbl_Filter"));
    const QString bad = folder + QStringLiteral("/bad.bak");
    // This file and cut.bak start with different first lines, 0#12 and 0#11, and are refused with
    // different messages: wrong format here, incomplete file there.
    test::WriteFile(bad, "0#12\r\n");
    // Our head, and nothing after it: cut before its first record.
    const QString cut = folder + QStringLiteral("/cut.bak");
    test::WriteFile(cut, "0#11\r\n29#Zelvoria 2\r\n");

    // The answers are for the two questions in order; chosen is the path the file dialog returns,
    // empty when it is cancelled.
    struct Case {
        const char* name;
        QString chosen;
        QList<int> answers;
        QString lastText;  // empty: no box after the questions
        int restored;
    };
    // The good file comes last, so the final query sees its result. For the cut file the expected
    // text is nested: the reason goes into the missing-end message, and that goes into the
    // incomplete-restore message.
    const Case cases[] = {
        {"cancelled file dialog", QString(), {}, QString(), 0},
        {"no to the second question", good, {IDYES, IDNO}, QString(), 0},
        {"bad format", bad, {IDYES, IDYES}, QStringLiteral("Die Datendatei hat ein ungültiges Format."), 0},
        {"cut file",
         cut,
         {IDYES, IDYES},
         LoadString(backup::text::kRestoreIncomplete)
             .arg(LoadString(backup::text::kMissingEndRecord)
                      .arg(LoadString(backup::text::kFileEndsAfterHeader))),
         0},
        {"missing file",
         folder + QStringLiteral("/none.bak"),
         {IDYES, IDYES},
         QStringLiteral("Ein unbekannter Fehler ist aufgetreten."),
         0},
        {"good file",
         good,
         {IDYES, IDYES},
         QStringLiteral("Die Daten konnten erfolgreich wieder hergestellt werden."),
         1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        services.messageBoxes.Clear();
        services.fileDialogs.Answer(c.chosen);
        for (const int answer : c.answers) services.messageBoxes.Answer(answer);
        CDiaBackupRestore dialog(database, profile);
        dialog.Create();
        dialog.SetDlgItemText(DlgCDiaBackupRestore::FolderEdit, folder);
        Click(dialog, DlgCDiaBackupRestore::RestoreButton);
        EXPECT_EQ(dialog.IsRestored(), c.restored);
        // The dialog must be usable again after each outcome, including cancelled and failed
        // restores.
        EXPECT_TRUE(dialog.isEnabled());
        const QStringList texts = services.messageBoxes.Texts();
        // A cancelled file dialog leads to no question at all, so there is no text to look at.
        if (!c.chosen.isEmpty()) {
            ASSERT_GE(texts.size(), 1);
            EXPECT_EQ(texts[0], QStringLiteral("Restore der Datei %1 durchführen?").arg(c.chosen));
        }
        // The second question repeats the first one below a warning that the database content will
        // be overwritten.
        if (c.answers.size() == 2 && c.answers[1] == IDYES) {
            EXPECT_EQ(
                texts[1],
                QStringLiteral("Der aktuelle Inhalte der Datenbank wird vom Restore überschrieben.\r\n") +
                    texts[0]);
        }
        // Any box beyond the answered questions is the result message. The cut file gives three
        // texts for two answers, so the last is compared; a no to the second question gives two
        // for two, so an empty string is expected.
        EXPECT_EQ(texts.size() > c.answers.size() ? texts.last() : QString(), c.lastText);
    }
    EXPECT_EQ(services.fileDialogs.AskedDialogs().back().filter, QStringLiteral("Backup-Datei (*.bak)"));
    EXPECT_EQ(services.fileDialogs.AskedDialogs().back().folder, folder);
    EXPECT_EQ(test::QueryOn(database, QStringLiteral("SELECT FI_Name FROM Tbl_Filter")).toString(),
              QStringLiteral("Suche"));
}

TEST_F(BackupDialog, SavesTheDefaultAndOpensTheFolder) {
    CDiaBackupRestore dialog(database, profile);
    dialog.Create();
    dialog.SetDlgItemText(DlgCDiaBackupRestore::FolderEdit, folder);
    Click(dialog, DlgCDiaBackupRestore::DefaultButton);
    // Read through a new store object, which shows that the value was really saved and not just
    // held by profile.
    EXPECT_EQ(CSettingsStore().GetString(QStringLiteral("Backup"), QStringLiteral("Drive")), folder);
    EXPECT_EQ(services.messageBoxes.Texts(),
              QStringList{QStringLiteral("Der Vorgabewert wurde gespeichert.")});
    Click(dialog, DlgCDiaBackupRestore::OpenButton);
    ASSERT_EQ(services.launcher.Calls().size(), 1u);
    EXPECT_EQ(services.launcher.Calls()[0].arguments, QStringList{folder});
    EXPECT_EQ(services.messageBoxes.Texts().size(), 1);  // an opened folder needs no word

    // Without a program for folders the user learns where it is.
    services.launcher.SetResult(false);
    Click(dialog, DlgCDiaBackupRestore::OpenButton);
    // One box is left from saving the default, the second reports the failed launch. The message
    // ends with the folder path.
    ASSERT_EQ(services.messageBoxes.Texts().size(), 2);
    EXPECT_TRUE(services.messageBoxes.Texts().last().startsWith(QStringLiteral("Kein Programm")));
    EXPECT_TRUE(services.messageBoxes.Texts().last().endsWith(folder));
}

}  // namespace
}  // namespace zv
