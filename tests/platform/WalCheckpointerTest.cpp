#include <gtest/gtest.h>
#include <sqlite3.h>

#include <QDeadlineTimer>
#include <QFile>
#include <QFileInfo>
#include <QThread>

#include "CSqliteDatabase.h"
#include "CWalCheckpointer.h"
#include "TestEnvironment.h"

namespace zv {
namespace {

// Rows of 4,000 characters made from their id: a torn or lost page shows as a row that differs.
QString Fill(int from, int to) {
    return QStringLiteral("WITH RECURSIVE n(value) AS (SELECT ") + QString::number(from) +
           QStringLiteral(" UNION ALL SELECT value + 1 FROM n WHERE value < ") + QString::number(to) +
           QStringLiteral(") INSERT INTO t (id, payload) SELECT value, printf('%0*d', 4000, value) FROM n");
}
const QString kRowsAsMade = QStringLiteral("SELECT count(*) FROM t WHERE payload = printf('%0*d', 4000, id)");

// A raw connection in the log mode that leaves its log beside the file when closed: what stands in the
// file alone is what a checkpoint copied.
sqlite3* OpenKeepingTheLog(const QString& path) {
    sqlite3* db = nullptr;
    EXPECT_EQ(
        sqlite3_open_v2(path.toUtf8().constData(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr),
        SQLITE_OK);
    sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
    EXPECT_EQ(
        sqlite3_exec(db, "PRAGMA journal_mode=WAL; PRAGMA synchronous=NORMAL", nullptr, nullptr, nullptr),
        SQLITE_OK);
    return db;
}

void Exec(sqlite3* db, const QString& sql) {
    char* error = nullptr;
    const int rc = sqlite3_exec(db, sql.toUtf8().constData(), nullptr, nullptr, &error);
    EXPECT_EQ(rc, SQLITE_OK) << (error ? error : "") << " in " << sql.toStdString();
    sqlite3_free(error);
}

int Count(sqlite3* db, const QString& sql) {
    sqlite3_stmt* stmt = nullptr;
    EXPECT_EQ(sqlite3_prepare_v2(db, sql.toUtf8().constData(), -1, &stmt, nullptr), SQLITE_OK);
    const int value = sqlite3_step(stmt) == SQLITE_ROW ? sqlite3_column_int(stmt, 0) : -1;
    sqlite3_finalize(stmt);
    return value;
}

// The rows as made that the file holds without its log (all connections closed).
int RowsInTheFileAlone(const QString& path) {
    QFile::remove(path + QStringLiteral("-wal"));
    QFile::remove(path + QStringLiteral("-shm"));
    CSqliteDatabase db(path, CSqliteDatabase::OpenMode::ReadOnly);
    EXPECT_EQ(db.QueryValue(QStringLiteral("PRAGMA integrity_check")).toString(), QStringLiteral("ok"));
    return db.QueryValue(kRowsAsMade).toInt();
}

TEST(WalCheckpointer, ACommitOverTheLimitIsCopiedIntoTheFileOneUnderItIsNot) {
    const QString path = test::TestHome() + QStringLiteral("/log.db");
    sqlite3* db = OpenKeepingTheLog(path);
    Exec(db, QStringLiteral("CREATE TABLE t (id INTEGER PRIMARY KEY, payload TEXT)"));
    {
        CWalCheckpointer checkpointer(path, 50);
        checkpointer.Hook(db);
        // About a hundred pages: over the limit.
        Exec(db, Fill(1, 100));
        EXPECT_EQ(checkpointer.WaitIdle(), 0);
        // Ten pages: under it, left in the log.
        Exec(db, Fill(101, 110));
        EXPECT_EQ(checkpointer.WaitIdle(), 0);
        EXPECT_EQ(Count(db, kRowsAsMade), 110);
    }
    sqlite3_close(db);
    EXPECT_EQ(RowsInTheFileAlone(path), 100);
}

TEST(WalCheckpointer, FramesAReaderStillNeedsWaitForTheNextCheckpoint) {
    const QString path = test::TestHome() + QStringLiteral("/reader.db");
    sqlite3* db = OpenKeepingTheLog(path);
    sqlite3* reader = OpenKeepingTheLog(path);
    Exec(db, QStringLiteral("CREATE TABLE t (id INTEGER PRIMARY KEY, payload TEXT)"));
    {
        CWalCheckpointer checkpointer(path, 50);
        checkpointer.Hook(db);
        Exec(reader, QStringLiteral("BEGIN"));
        EXPECT_EQ(Count(reader, kRowsAsMade), 0);
        Exec(db, Fill(1, 100));
        // The reader's snapshot predates the commit: nothing of it may reach the file yet, and the
        // writer did not wait for the reader.
        EXPECT_GT(checkpointer.WaitIdle(), 50);
        EXPECT_EQ(Count(reader, kRowsAsMade), 0);
        Exec(reader, QStringLiteral("COMMIT"));
        Exec(db, Fill(101, 200));
        EXPECT_EQ(checkpointer.WaitIdle(), 0);
    }
    sqlite3_close(reader);
    sqlite3_close(db);
    EXPECT_EQ(RowsInTheFileAlone(path), 200);
}

TEST(WalCheckpointer, AFileThatCannotBeOpenedLeavesTheCheckpointToTheCommit) {
    const QString path = test::TestHome() + QStringLiteral("/gone.db");
    sqlite3* db = OpenKeepingTheLog(path);
    Exec(db, QStringLiteral("CREATE TABLE t (id INTEGER PRIMARY KEY, payload TEXT)"));
    {
        // Its own connection names a file that is not there.
        CWalCheckpointer checkpointer(test::TestHome() + QStringLiteral("/none/gone.db"), 50);
        checkpointer.Hook(db);
        Exec(db, Fill(1, 100));
        EXPECT_EQ(checkpointer.WaitIdle(), -1);
        // From now on the committing connection copies its own log.
        Exec(db, Fill(101, 200));
        EXPECT_EQ(checkpointer.WaitIdle(), -1);
    }
    sqlite3_close(db);
    EXPECT_EQ(RowsInTheFileAlone(path), 200);
}

// A connection that leaves its log to another one is closed right after a large commit; the other one,
// still open, copies that commit into the file (the file grows only by a copy from the log).
TEST(WalCheckpointer, ALogLeftToAnotherConnectionIsCopiedAfterItsWriterClosed) {
    const QString path = test::TestHome() + QStringLiteral("/left.db");
    CSqliteDatabase stays(path, CSqliteDatabase::OpenMode::ReadWriteCreate);
    stays.Exec(QStringLiteral("CREATE TABLE t (id INTEGER PRIMARY KEY, payload TEXT)"));
    // The size the file reaches once the commit is copied: 1,500 rows of 4,000 characters more.
    const qint64 grown = QFileInfo(path).size() + qint64{1500} * 4000;
    {
        CSqliteDatabase writer(path);
        writer.LeaveLogTo(stays);
        // Some 1,500 pages: over the limit of a thousand.
        writer.Exec(Fill(1, 1500));
    }
    QDeadlineTimer patience(60000);
    while (QFileInfo(path).size() < grown && !patience.hasExpired()) QThread::msleep(10);
    EXPECT_GE(QFileInfo(path).size(), grown);
    EXPECT_EQ(stays.QueryValue(kRowsAsMade).toInt(), 1500);
}

// The archive's connection: commits of every size, deletes between them and reads after each, while its
// log is copied meanwhile; the file is whole and holds every row as written.
TEST(WalCheckpointer, TheConnectionsFileStaysWholeWhileItsLogIsCopied) {
    const QString path = test::TestHome() + QStringLiteral("/busy.db");
    int expected = 0;
    {
        CSqliteDatabase db(path, CSqliteDatabase::OpenMode::ReadWriteCreate);
        db.Exec(QStringLiteral("CREATE TABLE t (id INTEGER PRIMARY KEY, payload TEXT)"));
        int next = 1;
        for (int round = 0; round < 24; ++round) {
            const int rows = round % 3 == 0 ? 1200 : 150;
            CSqliteTransaction transaction(db);
            db.Exec(Fill(next, next + rows - 1));
            db.Exec(QStringLiteral("DELETE FROM t WHERE id % 7 = %1 AND id < %2").arg(round % 7).arg(next));
            transaction.Commit();
            next += rows;
            expected = db.QueryValue(QStringLiteral("SELECT count(*) FROM t")).toInt();
            ASSERT_EQ(db.QueryValue(kRowsAsMade).toInt(), expected);
        }
        EXPECT_GT(expected, 1000);
    }
    // The last connection's close copied the rest and removed the log.
    EXPECT_FALSE(QFile::exists(path + QStringLiteral("-wal")));
    CSqliteDatabase db(path, CSqliteDatabase::OpenMode::ReadOnly);
    EXPECT_EQ(db.QueryValue(QStringLiteral("PRAGMA integrity_check")).toString(), QStringLiteral("ok"));
    EXPECT_EQ(db.QueryValue(kRowsAsMade).toInt(), expected);
    EXPECT_EQ(db.QueryValue(QStringLiteral("SELECT count(*) FROM t")).toInt(), expected);
}

}  // namespace
}  // namespace zv
