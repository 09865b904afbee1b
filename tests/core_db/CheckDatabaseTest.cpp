/*
 * Runs COpCheckDatabase on database files in various states and checks the outcome code, the
 * reason and the log text it leaves. A good file gives 0, a missing one 20, a wrong or absent
 * version record 206 and an SQLite error 207. Further tests show that the check adds indexes an
 * archive lacks, and that it does not disturb a connection already open on the same file. That
 * last test needs the sqlite3 program, since the effect shows only from a second process.
 */
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <QFile>
#include <QProcess>

#include "CArchiveSchema.h"
#include "CConnectionRegistry.h"
#include "COpCheckDatabase.h"
#include "CSqliteDatabase.h"
#include "DatabaseFixtures.h"
#include "FolderHelpers.h"
#include "TestFiles.h"

namespace zv {
namespace {

TEST(CheckDatabase, OneRuleForEveryKindOfFile) {
    const QString folder = test::MakeTempFolder(QStringLiteral("check"));
    const QString textFile = folder + QStringLiteral("/text.db");
    test::WriteFile(textFile, QByteArrayLiteral("Dies ist keine Datenbank, nur ein Text.\r\n"));
    // SQLite opens a file of zero bytes as a database without tables, so this case fails on the
    // missing version table, while the text file fails because it is no database. Both end as 207.
    const QString noVersionTable = folder + QStringLiteral("/leer.db");
    test::WriteFile(noVersionTable, QByteArray());

    struct Case {
        const char* name;
        QString path;
        int outcome;
        COpCheckDatabase::Reason reason;
        QString logPrefix;
    };
    using R = COpCheckDatabase::Reason;
    // The version is compared as text and in full: "11 " with its trailing blank is refused just
    // like "10". A folder counts as a missing file.
    const Case cases[] = {
        {"good", test::MakeVersionDatabase(QStringLiteral("good"), QStringLiteral("11")), 0, R::None,
         QString()},
        {"missing", folder + QStringLiteral("/fehlt.db"), 20, R::FileMissing,
         QStringLiteral("Database: File does not exist (") + folder + QStringLiteral("/fehlt.db)")},
        {"folder", folder, 20, R::FileMissing, QStringLiteral("Database: File does not exist (")},
        {"empty version table", test::MakeVersionDatabase(QStringLiteral("empty"), std::nullopt), 206,
         R::EmptyVersionTable, QStringLiteral("Database: No version record found. 2")},
        {"version 10", test::MakeVersionDatabase(QStringLiteral("v10"), QStringLiteral("10")), 206,
         R::WrongVersion, QStringLiteral("Database: Wrong version (10)")},
        {"version with blank", test::MakeVersionDatabase(QStringLiteral("v11b"), QStringLiteral("11 ")), 206,
         R::WrongVersion, QStringLiteral("Database: Wrong version (11 )")},
        {"text file", textFile, 207, R::EngineError, QStringLiteral("Check DB version exception: ")},
        {"no version table", noVersionTable, 207, R::EngineError,
         QStringLiteral("Check DB version exception: ")},
    };
    for (const Case& c : cases) {
        COpCheckDatabase check;
        check.SetPath(c.path);
        EXPECT_EQ(check.Run(), c.outcome) << c.name;
        EXPECT_EQ(check.GetOutcome(), c.outcome) << c.name;
        EXPECT_EQ(check.GetReason(), c.reason) << c.name;
        // Only the start is compared, because the rest may hold a temporary path or SQLite's own
        // message.
        EXPECT_TRUE(check.GetLogText().startsWith(c.logPrefix))
            << c.name << ": " << check.GetLogText().toStdString();
        if (c.outcome == 0) {
            EXPECT_TRUE(check.GetLogText().isEmpty());
        }
        if (c.outcome == 207) {
            EXPECT_FALSE(check.GetErrorText().isEmpty()) << c.name;
        }
    }
}

TEST(CheckDatabase, OnlyTheFirstVersionRowCounts) {
    // The table holds 10 first and then 11. The accepted number in the second row does not rescue
    // the file: the check reports 206 and the text of the first row.
    const QString path = test::MakeVersionDatabase(QStringLiteral("two"), QStringLiteral("10"));
    CSqliteDatabase(path).Exec(QStringLiteral("INSERT INTO Tbl_Version (VE_Nummer) VALUES ('11')"));
    COpCheckDatabase check;
    check.SetPath(path);
    EXPECT_EQ(check.Run(), 206);
    EXPECT_EQ(check.GetVersionText(), QStringLiteral("10"));
}

// An archive made before the link indexes existed gets them from the check; the rows stay as they were.
TEST(CheckDatabase, AddsTheIndexesAnOlderArchiveLacks) {
    const QString path = test::MakeTempFolder(QStringLiteral("older")) + QStringLiteral("/archiv.db");
    CArchiveSchema::CreateDatabase(path);
    // A new archive has these four indexes; dropping them below puts it in the state of an older
    // one. The two link rows go in as well, so that the test can tell adding an index from
    // rebuilding a table without its data.
    const QStringList added = {
        QStringLiteral("Tbl_LnkBildBild__KeyChild"), QStringLiteral("Tbl_LnkBildBild__KeyParent"),
        QStringLiteral("Tbl_LnkUserBild__KeyBild"), QStringLiteral("Tbl_Alias__KeyName")};
    {
        CSqliteDatabase db(path);
        for (const QString& index : added) db.Exec(QStringLiteral("DROP INDEX ") + index);
        db.Exec(
            QStringLiteral("INSERT INTO Tbl_LnkBildBild (LBB_NrBildChild, LBB_NrBildParent) VALUES (4, 2);"
                           "INSERT INTO Tbl_LnkUserBild (LUB_NrUser, LUB_NrBild) VALUES (1, 4);"));
    }
    COpCheckDatabase check;
    check.SetPath(path);
    EXPECT_EQ(check.Run(), 0);
    CConnectionRegistry::Close(path);
    CSqliteDatabase db(path);
    for (const QString& index : added) {
        // sqlite_master lists the schema of the file, so Step finds a row only if the index is
        // there.
        CSqliteStatement exists =
            db.Prepare(QStringLiteral("SELECT 1 FROM sqlite_master WHERE type = 'index' AND name = ?"));
        exists.BindText(1, index);
        EXPECT_TRUE(exists.Step()) << index.toStdString();
    }
    EXPECT_EQ(db.QueryValue(QStringLiteral("SELECT LBB_NrBildParent FROM Tbl_LnkBildBild "
                                           "WHERE LBB_NrBildChild = 4"))
                  .toInt(),
              2);
    EXPECT_EQ(
        db.QueryValue(QStringLiteral("SELECT COUNT(*) FROM Tbl_LnkUserBild WHERE LUB_NrBild = 4")).toInt(),
        1);
    // The check of a current archive finds nothing to add.
    EXPECT_EQ(check.Run(), 0);
}

// Runs SQL through the sqlite3 program (another process) and returns its output. The probe table has no
// collation, so the other process needs none of ours.
QString OtherProcess(const QString& path, const QString& sql) {
    // The SQL is passed as an argument, so sqlite3 runs it and exits, closing its connection to
    // the file. It gets 30 seconds, and the line end of its output is trimmed to allow a plain
    // comparison with texts such as "1,2".
    QProcess process;
    process.start(QStringLiteral("sqlite3"), {QStringLiteral("-batch"), path, sql});
    EXPECT_TRUE(process.waitForFinished(30000));
    EXPECT_EQ(process.exitCode(), 0) << process.readAllStandardError().toStdString();
    return QString::fromUtf8(process.readAllStandardOutput()).trimmed();
}

// The identity of a file that stays the same while the file is not replaced; 0 when it is gone.
ino_t FileIdentity(const QString& path) {
    // stat reads the inode without opening the file. Opening and closing it here would itself drop
    // the locks under test.
    struct stat info {};
    return ::stat(QFile::encodeName(path).constData(), &info) == 0 ? info.st_ino : 0;
}

// Closing any descriptor of a file drops the process's POSIX locks on it, SQLite's included; then another
// process takes the live database for unused and removes its write-ahead log under the program.
TEST(CheckDatabase, ExistenceChecksLeaveTheLiveConnectionItsLocks) {
    const QString path = test::MakeVersionDatabase(QStringLiteral("live"), QStringLiteral("11"));
    // db stays open through the whole test; it is the live connection whose locks must survive.
    const auto db = CConnectionRegistry::ForPath(path);
    db->Exec(QStringLiteral("CREATE TABLE Probe (n INTEGER); INSERT INTO Probe VALUES (1)"));
    const QString wal = path + QStringLiteral("-wal");
    const ino_t walBefore = FileIdentity(wal);
    // Without a write-ahead log at this point the later comparisons would prove nothing, so the
    // test stops.
    ASSERT_NE(walBefore, 0u);

    // Both calls look at the file while db is open. If either opened and closed it by a descriptor
    // of its own, the locks of db would be gone.
    EXPECT_TRUE(FileExists(path));
    COpCheckDatabase check;
    check.SetPath(path);
    EXPECT_EQ(check.Run(), COpCheckDatabase::kOk);

    // The inner query sorts before group_concat joins, which gives a fixed text to compare.
    const QString ordered = QStringLiteral("SELECT group_concat(n) FROM (SELECT n FROM Probe ORDER BY n);");
    EXPECT_EQ(OtherProcess(path, QStringLiteral("INSERT INTO Probe VALUES (2);") + ordered),
              QStringLiteral("1,2"));
    // The last connection to close removes the log. The same inode shows that the other process
    // noticed db and left the log in place.
    EXPECT_EQ(FileIdentity(wal), walBefore);
    // Now the exchange in both directions: db reads the row 2 written outside, and the other
    // process then reads the row 3 written by db.
    EXPECT_EQ(db->QueryValue(ordered).toString(), QStringLiteral("1,2"));
    db->Exec(QStringLiteral("INSERT INTO Probe VALUES (3)"));
    EXPECT_EQ(OtherProcess(path, ordered), QStringLiteral("1,2,3"));
    EXPECT_EQ(FileIdentity(wal), walBefore);
    CConnectionRegistry::Close(path);
}

}  // namespace
}  // namespace zv
