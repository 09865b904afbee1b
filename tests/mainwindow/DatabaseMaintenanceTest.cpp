/*
 * Checks emptying and compacting of an archive database, first through the operation objects and
 * then through the main window commands. FilledDatabase() puts an archive with known content on
 * disk, an operation gets its path and runs, and Rows() opens the file afresh to count what is
 * left. The failure cases expect exceptions from the operations, while the command test scripts
 * the answers to the message boxes and reads back the texts shown.
 */
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QFile>

#include "CAppData.h"
#include "CDbException.h"
#include "CFileSDF.h"
#include "CMainFrame.h"
#include "COpDatabaseMaintenance.h"
#include "CSettingsStore.h"
#include "CSqliteDatabase.h"
#include "CommandIds.h"
#include "FakePasswordVault.h"
#include "LookScope.h"
#include "MainWindowCommands.h"
#include "ScriptedServices.h"
#include "TestEnvironment.h"
#include "TestFiles.h"
#include "WinTypes.h"

namespace zv {
namespace {

// A copy of the template database with one row in every table.
QString FilledDatabase() {
    const QString path = test::TestHome() + QStringLiteral("/archive.db");
    // QFile::copy() does not overwrite, so archive.db must not exist yet in the test home when
    // this is called.
    EXPECT_TRUE(
        QFile::copy(QCoreApplication::applicationDirPath() + QStringLiteral("/Zelvoria011.db"), path));
    // The copy takes over the permissions of the template, and a read-only copy could not take the
    // inserts below.
    QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner);
    CSqliteDatabase db(path);
    CSqliteStatement tables = db.Prepare(
        QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'table' AND name LIKE 'Tbl_%'"));
    // The names are collected before the first insert, so no table is written while the query on
    // sqlite_master is still being stepped.
    QStringList names;
    while (tables.Step()) names << tables.ColumnText(0);
    for (const QString& table : names) db.Exec(QStringLiteral("INSERT INTO %1 DEFAULT VALUES").arg(table));
    return path;
}

int Rows(const QString& path, const QString& table) {
    CSqliteDatabase db(path, CSqliteDatabase::OpenMode::ReadOnly);
    return db.QueryValue(QStringLiteral("SELECT COUNT(*) FROM ") + table).toInt();
}

TEST(DatabaseMaintenance, InitialiseEmptiesTablesAndTheirLinksOnly) {
    const QString path = FilledDatabase();
    COpInitDatabase op;
    op.SetPath(path);
    std::vector<int> steps;
    op.SetProgress([&steps](int step) { steps.push_back(step); });
    ASSERT_NO_THROW(op.Run());
    // One progress call per table is expected; the step numbers themselves are not compared.
    EXPECT_EQ(steps.size(), static_cast<size_t>(COpInitDatabase::Tables().size()));
    EXPECT_EQ(COpInitDatabase::Tables().first(), QStringLiteral("Tbl_Bild"));
    EXPECT_EQ(COpInitDatabase::Tables()[15], QStringLiteral("Tbl_KeywordTree"));
    for (const QString& table : COpInitDatabase::Tables())
        EXPECT_EQ(Rows(path, table), 0) << table.toStdString();
    // The helper gave these tables a row as well, so a count of 0 would mean that initialising
    // reached beyond its own list.
    for (const char* kept : {"Tbl_User", "Tbl_Datenfeld", "Tbl_Version"})
        EXPECT_GT(Rows(path, QString::fromUtf8(kept)), 0) << kept;
}

TEST(DatabaseMaintenance, FailuresAreReported) {
    COpInitDatabase init;
    init.SetPath(test::TestHome() + QStringLiteral("/none.db"));
    EXPECT_THROW(init.Run(), CFileException);
    COpCompactDatabase compact;
    compact.SetPath(test::TestHome() + QStringLiteral("/none.db"));
    EXPECT_THROW(compact.Run(), CFileException);
    const QString text = test::TestHome() + QStringLiteral("/text.db");
    test::WriteFile(text, "keine Datenbank");
    // The same object runs again with a new path. This file exists but holds plain text, so the
    // database error is expected in place of the file error.
    compact.SetPath(text);
    try {
        compact.Run();
        ADD_FAILURE() << "a file that is no database was compacted";
    } catch (const CDbException& e) {
        EXPECT_FALSE(e.Message().isEmpty());
    }
    EXPECT_EQ(test::ReadFile(text), QByteArray("keine Datenbank"));
    // A half-initialised database is never left: a table that fails keeps everything as it was.
    const QString path = FilledDatabase();
    // Tbl_KeywordTree stands at index 15 of Tables() and Tbl_Bild at index 0, so a run in list
    // order has already emptied Tbl_Bild when it fails. Its one row must be there again
    // afterwards, which takes a rollback of the whole run.
    CSqliteDatabase(path).Exec(QStringLiteral("DROP TABLE Tbl_KeywordTree"));
    init.SetPath(path);
    EXPECT_THROW(init.Run(), CDbException);
    EXPECT_EQ(Rows(path, QStringLiteral("Tbl_Bild")), 1);
}

TEST(DatabaseMaintenance, CompactKeepsTheData) {
    const QString path = FilledDatabase();
    // Leaves one table empty beside the filled ones, so the counts below show that compacting
    // neither loses rows nor brings deleted ones back.
    CSqliteDatabase(path).Exec(QStringLiteral("DELETE FROM Tbl_Stichwort"));
    COpCompactDatabase op;
    op.SetPath(path);
    ASSERT_NO_THROW(op.Run());
    EXPECT_EQ(Rows(path, QStringLiteral("Tbl_Bild")), 1);
    EXPECT_EQ(Rows(path, QStringLiteral("Tbl_Stichwort")), 0);
}

TEST(DatabaseMaintenance, CommandsAskTwiceAndReport) {
    const QString path = FilledDatabase();
    test::CScriptedServices services;
    CSettingsStore store;
    test::LookScope look;  // the frame gives the whole application its look
    CMainFrame frame(store, test::TestHome());
    ASSERT_TRUE(frame.LoadFrame());
    CAppData appData(std::make_unique<test::FakePasswordVault>());
    appData.SetDatabasePath(path);
    RegisterMainWindowCommands(frame, appData);

    services.messageBoxes.Answer(IDYES);
    services.messageBoxes.Answer(IDNO);  // the second question: nothing happens
    frame.RunCommand(Cmd::DatabaseInitialize);
    EXPECT_EQ(Rows(path, QStringLiteral("Tbl_Bild")), 1);
    // Two questions and no third box: after the No there is no closing report either.
    EXPECT_EQ(services.messageBoxes.ShownBoxes().size(), 2u);

    services.messageBoxes.Clear();
    // Both questions get a Yes; the success report that follows is a further box without a
    // scripted answer.
    services.messageBoxes.Answer(IDYES);
    services.messageBoxes.Answer(IDYES);
    frame.RunCommand(Cmd::DatabaseInitialize);
    EXPECT_EQ(Rows(path, QStringLiteral("Tbl_Bild")), 0);
    EXPECT_EQ(services.messageBoxes.Texts().last(),
              QStringLiteral("Die Datenbank wurde erfolgreich initialisiert !"));

    services.messageBoxes.Clear();
    services.messageBoxes.Answer(IDYES);
    frame.RunCommand(Cmd::DatabaseOptimize);
    EXPECT_EQ(services.messageBoxes.Texts().last(),
              QStringLiteral("Die Datenbank wurde erfolgreich optimiert !"));

    // A file that is no database: compacting says that it failed.
    test::WriteFile(path, "kaputt");
    services.messageBoxes.Clear();
    services.messageBoxes.Answer(IDYES);
    frame.RunCommand(Cmd::DatabaseOptimize);
    // Only the start of the text is compared, which leaves the rest of the message free to vary.
    EXPECT_TRUE(services.messageBoxes.Texts().last().startsWith(
        QStringLiteral("Die Datenbank konnte nicht optimiert")));
}

}  // namespace
}  // namespace zv
