/*
 * Exercises the SQLite wrapper against real database files: binding, row buffers, transactions,
 * cached statements, read scopes and the connection registry. A test gets its file from
 * MakeDatabase, which creates table t and closes its own connection, and then opens the
 * connections it needs. Census looks past the wrapper at SQLite's own list of prepared statements,
 * so the cache tests can see whether a statement was reused, reset or finalised. Where visibility
 * matters, a second connection to the same path shows what has really been committed. Several
 * tests depend on block ends, because destructors roll back, return statements to the cache or
 * close the connection.
 */
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <QFile>
#include <limits>
#include <optional>
#include <stdexcept>
#include <thread>

#include "CConnectionRegistry.h"
#include "CDbException.h"
#include "CSqliteDatabase.h"
#include "CSqliteReadScope.h"
#include "CSqliteRowBuffer.h"
#include "TestEnvironment.h"
#include "TestFiles.h"

namespace zv {
namespace {

// The local connection closes on return, so the caller gets a path that nothing holds open. CREATE
// TABLE has no IF NOT EXISTS: a name reused within the same test home would make Exec throw, so
// give a new test its own file name.
QString MakeDatabase(const QString& name) {
    const QString path = test::TestHome() + QLatin1Char('/') + name;
    CSqliteDatabase db(path, CSqliteDatabase::OpenMode::ReadWriteCreate);
    db.Exec(QStringLiteral("CREATE TABLE t (id INTEGER PRIMARY KEY, name TEXT, value REAL)"));
    return path;
}

// Statements the connection holds prepared, and how many of them are in the middle of a run.
struct StatementCensus {
    int prepared = 0;
    int running = 0;
};

// Walks the connection's statements through the raw handle: passing nullptr yields the first one,
// passing a statement yields the next. A statement counts as running once it has been stepped and
// has neither finished nor been reset.
StatementCensus Census(const CSqliteDatabase& db) {
    StatementCensus census;
    for (sqlite3_stmt* s = sqlite3_next_stmt(db.Handle(), nullptr); s;
         s = sqlite3_next_stmt(db.Handle(), s)) {
        ++census.prepared;
        if (sqlite3_stmt_busy(s)) ++census.running;
    }
    return census;
}

TEST(Sqlite, BindsAndReadsEveryType) {
    CSqliteDatabase db(MakeDatabase(QStringLiteral("a.db")));
    auto insert = db.Prepare(QStringLiteral("INSERT INTO t (id, name, value) VALUES (?, ?, ?)"));
    insert.BindInt(1, 7);
    insert.BindText(2, QStringLiteral("Grüße 'zitiert'"));
    insert.BindDouble(3, 0.0001);
    insert.Execute();
    // SQLite refuses new bindings on a statement that has been stepped and not reset, so the reset
    // must come before the second row is bound.
    insert.Reset();
    insert.Bind(1, QVariant(8));
    // An invalid QVariant is stored as NULL, which the IsNull check on the second row confirms.
    insert.Bind(2, QVariant());
    insert.Bind(3, QVariant(2.5));
    insert.Execute();

    // Columns are counted from 0 here, while the parameters above are counted from 1.
    auto select = db.Prepare(QStringLiteral("SELECT id, name, value FROM t ORDER BY id"));
    ASSERT_TRUE(select.Step());
    EXPECT_EQ(select.ColumnInt(0), 7);
    EXPECT_EQ(select.ColumnText(1), QStringLiteral("Grüße 'zitiert'"));
    EXPECT_DOUBLE_EQ(select.ColumnDouble(2), 0.0001);
    ASSERT_TRUE(select.Step());
    EXPECT_TRUE(select.IsNull(1));
    EXPECT_FALSE(select.Step());
}

// Rows handed to one statement as a table: every kind of value arrives as it was added, with its type;
// a statement without a buffer reads no rows, one that names none is refused, and a row not yet complete
// is not read.
TEST(Sqlite, ARowBufferIsReadAsATableByOneStatement) {
    CSqliteDatabase db(MakeDatabase(QStringLiteral("rows.db")));
    db.Exec(QStringLiteral("CREATE TABLE r (i INTEGER, d REAL, s TEXT, b BLOB)"));
    // Four cells make a row; the Add calls fill them from left to right in the order i, d, s, b.
    CSqliteRowBuffer rows(4);
    // The length is given because the first byte is NUL; without it the array would end there and
    // be empty.
    const QByteArray bytes("\0\x01\xff", 3);
    rows.AddInt(-5);
    rows.AddDouble(2.5);
    rows.AddText(QStringLiteral("Grüße \"zitiert\""));
    rows.AddBlob(bytes);
    rows.AddInt(std::numeric_limits<qint64>::max());
    rows.AddDouble(-0.0001);
    rows.AddText(QString());
    rows.AddBlob(QByteArray());
    rows.AddInt(9);  // a third row begun, not complete
    // Nine cells have been added at four to a row, so two rows are complete and the ninth cell is
    // not counted.
    EXPECT_EQ(rows.RowCount(), 2);
    // The buffer supplies its own column expressions through SelectList, and ?1 is the parameter
    // it is then bound to. Both must come from the same buffer, so that the columns selected fit
    // the rows delivered.
    auto insert =
        db.Prepare(QStringLiteral("INSERT INTO r SELECT %1 FROM zv_rows(?1)").arg(rows.SelectList()));
    rows.Bind(insert, 1);
    insert.Execute();

    // The joined typeof values check the storage class as well as the content: text and blob give
    // "textblob", whereas a NULL in either column would give "null" in its place.
    auto read = db.Prepare(QStringLiteral("SELECT i, d, s, b, typeof(s) || typeof(b) FROM r ORDER BY rowid"));
    ASSERT_TRUE(read.Step());
    EXPECT_EQ(read.ColumnInt64(0), -5);
    EXPECT_DOUBLE_EQ(read.ColumnDouble(1), 2.5);
    EXPECT_EQ(read.ColumnText(2), QStringLiteral("Grüße \"zitiert\""));
    EXPECT_EQ(read.ColumnBlob(3), bytes);
    EXPECT_EQ(read.ColumnText(4), QStringLiteral("textblob"));
    ASSERT_TRUE(read.Step());
    EXPECT_EQ(read.ColumnInt64(0), std::numeric_limits<qint64>::max());
    EXPECT_DOUBLE_EQ(read.ColumnDouble(1), -0.0001);
    EXPECT_EQ(read.ColumnText(4), QStringLiteral("textblob"));  // empty, not NULL
    EXPECT_FALSE(read.Step());

    // Cleared, the buffer is empty and can be filled again.
    rows.Clear();
    EXPECT_TRUE(rows.IsEmpty());
    // A NULL argument counts as no buffer and yields no rows, but leaving the argument out
    // altogether is an error, as the next check shows.
    EXPECT_EQ(db.QueryValue(QStringLiteral("SELECT COUNT(*) FROM zv_rows(NULL)")).toInt(), 0);
    EXPECT_THROW(db.QueryValue(QStringLiteral("SELECT COUNT(*) FROM zv_rows")), CDbException);
    // A column count of 0 and one just above kMaxColumns are both refused in the constructor,
    // before any cell can be added.
    EXPECT_THROW(CSqliteRowBuffer(0), std::invalid_argument);
    EXPECT_THROW(CSqliteRowBuffer(CSqliteRowBuffer::kMaxColumns + 1), std::invalid_argument);
}

TEST(Sqlite, FailuresRaiseTheEngineException) {
    CSqliteDatabase db(MakeDatabase(QStringLiteral("b.db")));
    EXPECT_THROW(db.Exec(QStringLiteral("SELECT * FROM nowhere")), CDbException);
    db.Exec(QStringLiteral("INSERT INTO t (id) VALUES (1)"));
    // A try block is used instead of EXPECT_THROW because the exception's contents are checked
    // too: it must carry a message and the SQL that failed.
    try {
        db.Exec(QStringLiteral("INSERT INTO t (id) VALUES (1)"));
        FAIL() << "duplicate key accepted";
    } catch (const CDbException& e) {
        EXPECT_FALSE(e.Message().isEmpty());
        EXPECT_TRUE(e.Sql().contains(QStringLiteral("INSERT")));
    }
}

TEST(Sqlite, OpeningSomethingThatIsNoWritableDatabaseFails) {
    const QString text = test::TestHome() + QStringLiteral("/text.db");
    // The line is 55 bytes long, so 20 copies give 1100 bytes, well beyond the 100 bytes of an
    // SQLite header. The file is thus refused for its content, not for being too short.
    test::WriteFile(text,
                    QByteArray("this is just a text file, long enough to have a header\n").repeated(20));
    EXPECT_THROW(CSqliteDatabase{text}, CDbException);
    // Without an explicit mode a missing file is an error; the database is created only with
    // ReadWriteCreate, as in MakeDatabase.
    EXPECT_THROW(CSqliteDatabase{test::TestHome() + QStringLiteral("/missing.db")}, CDbException);

    const QString readOnly = MakeDatabase(QStringLiteral("ro.db"));
    QFile::setPermissions(readOnly, QFile::ReadOwner);
    // Root may write regardless of the permission bits, so the refusal can be expected only of an
    // ordinary user.
    if (::geteuid() != 0) {
        EXPECT_THROW(CSqliteDatabase{readOnly}, CDbException);
    }
    EXPECT_NO_THROW(CSqliteDatabase(readOnly, CSqliteDatabase::OpenMode::ReadOnly));
}

TEST(Sqlite, TransactionsRollBackUnlessCommittedAndNest) {
    CSqliteDatabase db(MakeDatabase(QStringLiteral("c.db")));
    {
        CSqliteTransaction outer(db);
        db.Exec(QStringLiteral("INSERT INTO t (id) VALUES (1)"));
        {
            // The inner transaction ends without Commit, so row 2 is undone while row 1 stays with
            // the outer one. Row 3 goes the same way in the next block, which leaves "1" as the
            // only id.
            CSqliteTransaction inner(db);
            db.Exec(QStringLiteral("INSERT INTO t (id) VALUES (2)"));
        }
        outer.Commit();
    }
    {
        CSqliteTransaction dropped(db);
        db.Exec(QStringLiteral("INSERT INTO t (id) VALUES (3)"));
    }
    EXPECT_EQ(db.QueryValue(QStringLiteral("SELECT group_concat(id) FROM t")).toString(),
              QStringLiteral("1"));
    EXPECT_FALSE(db.InTransaction());
}

// A long commit runs on a thread of its own while the caller's thread turns; whatever happens, the caller
// learns the commit's outcome and the transaction's state follows it.
TEST(Sqlite, ACommitElsewhereLetsTheCallerTurnAndReportsItsOutcome) {
    const QString path = MakeDatabase(QStringLiteral("elsewhere.db"));
    CSqliteDatabase db(path);
    db.Exec(
        QStringLiteral("CREATE TABLE parent (id INTEGER PRIMARY KEY);"
                       "CREATE TABLE child (p INTEGER REFERENCES parent(id) DEFERRABLE INITIALLY DEFERRED);"
                       "PRAGMA foreign_keys=ON"));
    // A separate connection sees only committed rows, so its counts show what the commits really
    // did.
    CSqliteDatabase reader(path);
    const auto rows = [&reader] {
        return reader.QueryValue(QStringLiteral("SELECT count(*) FROM t")).toInt() +
               reader.QueryValue(QStringLiteral("SELECT count(*) FROM child")).toInt();
    };
    std::thread::id committedOn;
    // SQLite calls the hook on the thread that executes the commit, which is how the test learns
    // where it ran. Returning 0 lets the commit proceed; any other value would turn it into a
    // rollback.
    sqlite3_commit_hook(
        db.Handle(),
        [](void* on) {
            *static_cast<std::thread::id*>(on) = std::this_thread::get_id();
            return 0;
        },
        &committedOn);
    int waits = 0;
    bool busyWhileWaiting = true;
    const auto wait = [&] {
        ++waits;
        // The flag can only go from true to false, so a single wait that finds the connection idle
        // is enough to fail the check after the commit.
        busyWhileWaiting = busyWhileWaiting && db.IsBusyElsewhere();
    };

    {
        CSqliteTransaction transaction(db);
        db.Exec(QStringLiteral("INSERT INTO t (id) VALUES (1)"));
        {
            // A savepoint is released at once, on this thread.
            CSqliteTransaction inner(db);
            db.Exec(QStringLiteral("INSERT INTO t (id) VALUES (2)"));
            inner.Commit(wait);
            EXPECT_EQ(waits, 0);
            EXPECT_TRUE(db.InTransaction());
        }
        transaction.Commit(wait);
    }
    EXPECT_GE(waits, 1);
    EXPECT_TRUE(busyWhileWaiting);
    EXPECT_NE(committedOn, std::this_thread::get_id());
    // A default-constructed id stands for no thread; this rules out that the inequality above
    // holds merely because the hook never ran.
    EXPECT_NE(committedOn, std::thread::id());
    EXPECT_FALSE(db.IsBusyElsewhere());
    EXPECT_FALSE(db.InTransaction());
    EXPECT_EQ(rows(), 2);

    // A commit refused by the engine: its error here, the transaction still open and rolled back.
    {
        CSqliteTransaction transaction(db);
        // No parent 99 exists, yet both inserts succeed because the check is deferred; only the
        // commit fails. Row 3 must then vanish along with the child row, so the count stays at 2.
        db.Exec(QStringLiteral("INSERT INTO t (id) VALUES (3); INSERT INTO child (p) VALUES (99)"));
        EXPECT_THROW(transaction.Commit(wait), CDbException);
        EXPECT_FALSE(db.IsBusyElsewhere());
        EXPECT_TRUE(db.InTransaction());
    }
    EXPECT_FALSE(db.InTransaction());
    EXPECT_EQ(rows(), 2);

    // A wait that fails: the commit went through all the same, the failure reaches the caller after it,
    // and nothing is left to roll back.
    {
        CSqliteTransaction transaction(db);
        db.Exec(QStringLiteral("INSERT INTO t (id) VALUES (4)"));
        int failedWaits = 0;
        // The exception thrown by the wait must not leave Commit while the other thread still uses
        // the connection. It arrives once the commit is done, and the wait is not called again
        // after failing.
        EXPECT_THROW(transaction.Commit([&failedWaits] {
            ++failedWaits;
            throw std::runtime_error("wait failed");
        }),
                     std::runtime_error);
        EXPECT_EQ(failedWaits, 1);
        EXPECT_FALSE(db.IsBusyElsewhere());
        EXPECT_FALSE(db.InTransaction());
    }
    // Rows 1, 2 and 4 are there; row 3 went with the refused commit.
    EXPECT_EQ(rows(), 3);
    // The connection is this thread's again.
    db.Exec(QStringLiteral("INSERT INTO t (id) VALUES (5)"));
    EXPECT_EQ(rows(), 4);
}

TEST(Sqlite, CachedStatementsComeBackResetWithoutBindings) {
    CSqliteDatabase db(MakeDatabase(QStringLiteral("cache.db")));
    db.Exec(QStringLiteral("INSERT INTO t (id) VALUES (1), (2), (3)"));
    const QString sql = QStringLiteral("SELECT id FROM t WHERE id >= ? ORDER BY id");
    // Counts are compared with this starting value, so statements the connection may already hold
    // do not matter.
    const int before = Census(db).prepared;
    {
        CSqliteStatement held = db.PrepareCached(sql);
        held.BindInt(1, 2);
        ASSERT_TRUE(held.Step());  // left in the middle of its rows
        // Both objects are destroyed at the end of the block, but the statement must go back to
        // the cache only once, from the one it was moved to.
        CSqliteStatement moved = std::move(held);
    }
    EXPECT_EQ(Census(db).prepared, before + 1);
    EXPECT_EQ(Census(db).running, 0);
    {
        CSqliteStatement again = db.PrepareCached(sql);
        EXPECT_EQ(Census(db).prepared, before + 1);  // the same statement, not a new one
        EXPECT_FALSE(again.Step());                  // id >= NULL: the binding is gone
        again.Reset();
        again.BindInt(1, 3);
        ASSERT_TRUE(again.Step());
        EXPECT_EQ(again.ColumnInt(0), 3);
    }
    {
        // A second user of the text while the first holds it runs on its own cursor.
        CSqliteStatement first = db.PrepareCached(sql);
        CSqliteStatement second = db.PrepareCached(sql);
        // The cached statement is in use, so the second request has to prepare another one for the
        // same text.
        EXPECT_EQ(Census(db).prepared, before + 2);
        first.BindInt(1, 1);
        second.BindInt(1, 3);
        ASSERT_TRUE(first.Step());
        ASSERT_TRUE(second.Step());
        ASSERT_TRUE(first.Step());
        EXPECT_EQ(first.ColumnInt(0), 2);
        EXPECT_EQ(second.ColumnInt(0), 3);
    }
    // Of the two statements only one stays in the cache for this text; the surplus one is
    // finalised when it is given back.
    EXPECT_EQ(Census(db).prepared, before + 1);
    EXPECT_EQ(Census(db).running, 0);
}

TEST(Sqlite, CachedStatementsFollowTheSchemaAndReportErrors) {
    CSqliteDatabase db(MakeDatabase(QStringLiteral("schema.db")));
    db.Exec(QStringLiteral("INSERT INTO t (id) VALUES (1)"));
    const QString sql = QStringLiteral("SELECT * FROM t");
    {
        CSqliteStatement select = db.PrepareCached(sql);
        ASSERT_TRUE(select.Step());
        EXPECT_EQ(select.ColumnCount(), 3);
    }
    db.Exec(QStringLiteral("ALTER TABLE t ADD COLUMN extra TEXT DEFAULT 'x'"));
    {
        CSqliteStatement select = db.PrepareCached(sql);
        ASSERT_TRUE(select.Step());
        // The column count is read after Step because SQLite recompiles a statement for a changed
        // schema when it is stepped. The cached SELECT * then covers the three original columns
        // and the added one.
        ASSERT_EQ(select.ColumnCount(), 4);
        EXPECT_EQ(select.ColumnText(3), QStringLiteral("x"));
    }
    // Idle statements hold up no change of the schema; one of a dropped table fails when run.
    EXPECT_NO_THROW(db.Exec(QStringLiteral("DROP TABLE t")));
    // Preparing and stepping share one block, so the test accepts the error from either of them.
    EXPECT_THROW(
        {
            CSqliteStatement select = db.PrepareCached(sql);
            select.Step();
        },
        CDbException);
    EXPECT_THROW(db.PrepareCached(QStringLiteral("SELEC nothing")), CDbException);
    EXPECT_EQ(Census(db).running, 0);
}

TEST(Sqlite, ClosingFinalisesCachedStatementsAndOutlivesHeldOnes) {
    // The last connection to close removes the write-ahead log: a connection kept open by a statement
    // leaves it behind.
    const QString path = MakeDatabase(QStringLiteral("close.db"));
    const QString wal = path + QStringLiteral("-wal");
    const QString sql = QStringLiteral("SELECT id FROM t");
    {
        CSqliteDatabase db(path);
        db.Exec(QStringLiteral("INSERT INTO t (id) VALUES (1), (2)"));
        // Declared after db, the statement is destroyed before it and is back in the cache, still
        // unfinished until then, when the connection closes.
        CSqliteStatement select = db.PrepareCached(sql);
        ASSERT_TRUE(select.Step());
        ASSERT_TRUE(QFile::exists(wal));
    }
    EXPECT_FALSE(QFile::exists(wal));

    // Declared outside the block so that the statement outlives the database object it came from.
    std::optional<CSqliteStatement> held;
    {
        CSqliteDatabase db(path);
        db.Exec(QStringLiteral("INSERT INTO t (id) VALUES (3)"));
        held.emplace(db.PrepareCached(sql));
        ASSERT_TRUE(held->Step());
    }
    EXPECT_TRUE(QFile::exists(wal));
    // Destroying the last statement lets the connection close at last, and the log disappears with
    // it.
    held.reset();
    EXPECT_FALSE(QFile::exists(wal));
}

TEST(Sqlite, ReadScopeHoldsOneSnapshotAndEndsOnlyWhatItBegan) {
    const QString path = MakeDatabase(QStringLiteral("scope.db"));
    auto db = std::make_shared<CSqliteDatabase>(path);
    CSqliteDatabase writer(path);
    writer.Exec(QStringLiteral("INSERT INTO t (id) VALUES (1)"));
    const QString count = QStringLiteral("SELECT count(*) FROM t");
    {
        const CSqliteReadScope scope(db);
        EXPECT_TRUE(scope.Began());
        // This read must come before the writer's insert: SQLite takes the snapshot at the first
        // read of a deferred transaction, not at its beginning.
        EXPECT_EQ(db->QueryValue(count).toInt(), 1);
        writer.Exec(QStringLiteral("INSERT INTO t (id) VALUES (2)"));
        EXPECT_EQ(db->QueryValue(count).toInt(), 1);  // the snapshot of the first read
    }
    EXPECT_FALSE(db->InTransaction());
    EXPECT_EQ(db->QueryValue(count).toInt(), 2);
    EXPECT_EQ(Census(*db).running, 0);

    // Inside a write transaction it begins nothing and leaves the transaction to its owner.
    CSqliteTransaction transaction(*db);
    db->Exec(QStringLiteral("INSERT INTO t (id) VALUES (3)"));
    {
        const CSqliteReadScope scope(db);
        EXPECT_FALSE(scope.Began());
        // The connection sees its own uncommitted row 3 besides the two committed ones; the writer
        // sees it only after the commit below.
        EXPECT_EQ(db->QueryValue(count).toInt(), 3);
    }
    EXPECT_TRUE(db->InTransaction());
    transaction.Commit();
    EXPECT_EQ(writer.QueryValue(count).toInt(), 3);
}

TEST(Sqlite, RegistrySharesOneConnectionPerThreadAndPath) {
    const QString path = MakeDatabase(QStringLiteral("d.db"));
    // Existing only looks a connection up; it does not open one, so the result is null until
    // ForPath has been called.
    EXPECT_EQ(CConnectionRegistry::Existing(path), nullptr);
    auto first = CConnectionRegistry::ForPath(path);
    // The path is spelled differently but names the same file, so it must lead to the same
    // connection.
    EXPECT_EQ(CConnectionRegistry::Existing(test::TestHome() + QStringLiteral("/./d.db")), first);
    auto second = CConnectionRegistry::ForPath(test::TestHome() + QStringLiteral("/./d.db"));
    EXPECT_EQ(first.get(), second.get());

    CSqliteDatabase* other = nullptr;
    std::thread worker([&] {
        other = CConnectionRegistry::ForPath(path).get();
        // The worker closes its own connections before it ends; the one held in first must stay
        // usable, which the insert below relies on.
        CConnectionRegistry::CloseAll();
    });
    worker.join();
    // The pointer is only compared and never dereferenced, as its connection may already be gone.
    EXPECT_NE(other, first.get());

    first->Exec(QStringLiteral("INSERT INTO t (id) VALUES (5)"));
    CSqliteDatabase separate(path);
    EXPECT_EQ(separate.QueryValue(QStringLiteral("SELECT count(*) FROM t")).toInt(), 1);

    CConnectionRegistry::Close(path);
    EXPECT_EQ(CConnectionRegistry::Existing(path), nullptr);
    // Holding first keeps the old object alive, so a newly opened connection cannot happen to get
    // the same address.
    EXPECT_NE(CConnectionRegistry::ForPath(path).get(), first.get());
}

}  // namespace
}  // namespace zv
