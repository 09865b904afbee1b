/*
 * These tests pin down how a recordset moves, seeks, writes and deletes, using a five-row table
 * whose rows come in a different order under each index. A helper creates the database file, a
 * small record class opens it, and two walkers collect the row numbers met, which are compared
 * with orders worked out by hand from the row table. Several tests open two record objects on one
 * file to check that each sees what the other writes. A seek needs an index chosen beforehand, and
 * an index change keeps the current row, so tests move to the first row themselves before a full
 * walk.
 */
#include <gtest/gtest.h>

#include <QFile>
#include <QStringList>
#include <QTimer>
#include <vector>

#include "CConnectionRegistry.h"

#include "CDbException.h"
#include "CRecordset.h"
#include "CSqliteDatabase.h"
#include "TestEnvironment.h"

namespace zv {
namespace {

// A small table with a text index and a three-part unique index, to pin the recordset contract.
class CRecProbe : public CRecordset {
  public:
    using CRecordset::CRecordset;
    // This is the one place where the class names its table; the field exchange below gives only
    // columns.
    QString GetDefaultSQL() const override { return QStringLiteral("[Tbl_Probe]"); }
    // Makes the delete loop callable from the tests. The message mode given here is the one a
    // message pump receives for each row.
    int DeleteAll() { return DeleteAllRows(EMessageHandling::AllMessages); }

    qint32 PR_Nr = 0;
    QString PR_Name;
    qint32 PR_A = 0;
    qint16 PR_B = 0;
    qint16 PR_C = 0;

  protected:
    // Ties each member to its column by name and type. A column that is missing here would not
    // reach a member, and a changed member would not reach the table.
    void DoFieldExchange(CFieldExchange& fx) override {
        fx.Long("PR_Nr", PR_Nr);
        fx.Text("PR_Name", PR_Name);
        fx.Long("PR_A", PR_A);
        fx.Short("PR_B", PR_B);
        fx.Short("PR_C", PR_C);
    }
};

// The name is UTF-8 text and has to be decoded as such when it is bound, or the umlauts would be
// stored wrongly.
struct ProbeRow {
    int nr;
    const char* name;
    int a, b, c;
};

// Natural order is the order of the numbers; "KeyName" order: Apfel, ärger, Birne, Öl, Zebra;
// "KeyABC" order: 5 (1,1,2), 3 (1,1,5), 2 (1,2,0), 1 (2,1,1), 4 (3,0,0).
const ProbeRow kRows[] = {
    {1, "Zebra", 2, 1, 1}, {2, "ärger", 1, 2, 0}, {3, "Apfel", 1, 1, 5},
    {4, "Öl", 3, 0, 0},    {5, "Birne", 1, 1, 2},
};

// Returns the path, so that a test can open several record objects on the same file. CREATE TABLE
// has no IF NOT EXISTS, so the file must not already hold the table when this is called.
QString MakeProbeDatabase(bool filled) {
    const QString path = test::TestHome() + QStringLiteral("/probe.db");
    CSqliteDatabase db(path, CSqliteDatabase::OpenMode::ReadWriteCreate);
    // The collation on PR_Name also governs its index, so both sorting and seeking by name ignore
    // case. AUTOINCREMENT continues after the highest number ever used: with five rows the next
    // one is 6. The unique index makes each (PR_A, PR_B, PR_C) triple usable once, which is why
    // the tests give every added row a new PR_A.
    db.Exec(
        QStringLiteral("CREATE TABLE Tbl_Probe (PR_Nr INTEGER PRIMARY KEY AUTOINCREMENT,"
                       " PR_Name TEXT NOT NULL DEFAULT '' COLLATE ZVNOCASE, PR_A INTEGER NOT NULL DEFAULT 0,"
                       " PR_B INTEGER NOT NULL DEFAULT 0, PR_C INTEGER NOT NULL DEFAULT 0);"
                       "CREATE UNIQUE INDEX Tbl_Probe__KeyABC ON Tbl_Probe (PR_A, PR_B, PR_C);"
                       "CREATE INDEX Tbl_Probe__KeyName ON Tbl_Probe (PR_Name);"));
    if (filled) {
        auto insert = db.Prepare(QStringLiteral("INSERT INTO Tbl_Probe VALUES (?, ?, ?, ?, ?)"));
        for (const auto& row : kRows) {
            // SQLite refuses new bindings on a statement that has been stepped and not reset.
            // Parameters count from 1 and follow the column order of the table, as the INSERT
            // names no columns.
            insert.Reset();
            insert.BindInt(1, row.nr);
            insert.BindText(2, QString::fromUtf8(row.name));
            insert.BindInt(3, row.a);
            insert.BindInt(4, row.b);
            insert.BindInt(5, row.c);
            insert.Execute();
        }
    }
    return path;
}

// The numbers met by walking forward from the current row to the end.
QList<int> WalkToEnd(CRecProbe& rs) {
    QList<int> seen;
    while (!rs.IsEOF()) {
        seen << rs.PR_Nr;
        rs.MoveNext();
    }
    return seen;
}

// The counterpart going backwards: the current row comes first in the list, and the recordset
// finishes before the first row.
QList<int> WalkBackToStart(CRecProbe& rs) {
    QList<int> seen;
    while (!rs.IsBOF()) {
        seen << rs.PR_Nr;
        rs.MovePrev();
    }
    return seen;
}

TEST(Recordset, EmptyTableIsAtBothEndsAndRefusesMovesAndWrites) {
    CRecProbe rs(MakeProbeDatabase(false));
    rs.Open();
    EXPECT_TRUE(rs.IsEOF());
    EXPECT_TRUE(rs.IsBOF());
    EXPECT_EQ(rs.GetRecordCount(), 0);
    EXPECT_TRUE(rs.IsTableEmpty());
    // Moves and writes raise on an empty table, whereas the seek and DeleteAll further down report
    // their result normally.
    EXPECT_THROW(rs.MoveFirst(), CDbException);
    EXPECT_THROW(rs.MoveLast(), CDbException);
    EXPECT_THROW(rs.MoveNext(), CDbException);
    EXPECT_THROW(rs.Edit(), CDbException);
    EXPECT_THROW(rs.Delete(), CDbException);
    EXPECT_THROW(rs.Update(), CDbException);
    // Natural order has no key to seek by and would raise, so an index is chosen first.
    rs.SetCurrentIndex(QStringLiteral("KeyName"));
    EXPECT_FALSE(rs.Seek(QStringLiteral(">="), {QString()}));
    EXPECT_EQ(rs.DeleteAll(), 0);
}

TEST(Recordset, MovesFollowTheCurrentIndexInBothDirections) {
    struct Case {
        const char* index;
        QList<int> order;
    };
    // An empty name selects natural order, which here gives the same sequence as the primary key.
    const Case cases[] = {
        {"", {1, 2, 3, 4, 5}},
        {"PrimaryKey", {1, 2, 3, 4, 5}},
        {"KeyName", {3, 2, 5, 4, 1}},
        {"KeyABC", {5, 3, 2, 1, 4}},
    };
    CRecProbe rs(MakeProbeDatabase(true));
    rs.Open();
    EXPECT_FALSE(rs.IsEOF());
    EXPECT_FALSE(rs.IsBOF());
    EXPECT_EQ(rs.PR_Nr, 1) << "open makes the first row in natural order current";
    EXPECT_EQ(rs.GetRecordCount(), 5);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.index);
        rs.SetCurrentIndex(QString::fromLatin1(c.index));
        // Needed in each round, because the previous one finished on the last row and a change of
        // index does not move.
        rs.MoveFirst();
        EXPECT_EQ(WalkToEnd(rs), c.order);
        EXPECT_TRUE(rs.IsEOF());
        EXPECT_FALSE(rs.IsBOF());
        EXPECT_THROW(rs.MoveNext(), CDbException);
        rs.MovePrev();  // from the end back onto the last row
        QList<int> reversed(c.order.rbegin(), c.order.rend());
        EXPECT_EQ(WalkBackToStart(rs), reversed);
        // The backward walk has left the recordset before the first row; MoveLast works from there
        // too.
        rs.MoveLast();
        EXPECT_EQ(rs.PR_Nr, c.order.last());
    }
}

TEST(Recordset, SeekFindsByLeadingKeysIgnoringCaseOfEveryLetter) {
    struct Case {
        const char* index;
        const char* comparison;
        QVariantList keys;
        int expected;  // 0: not found
        int next;      // the row MoveNext reaches afterwards (0: the end)
    };
    // Only the key parts given are compared. "=" takes the first match in index order: {1} fits
    // rows 5, 3 and 2 and finds 5. ">=" takes the first row not below the keys: {1, 3} passes
    // (1,2,0) and finds row 1 with (2,1,1). "<=" takes the last row not above them: {1, 10000}
    // finds row 2 with (1,2,0), since row 1 already has 2 in the first part.
    const Case cases[] = {
        {"KeyABC", "=", {1}, 5, 3},
        {"KeyABC", "=", {1, 1}, 5, 3},
        {"KeyABC", "=", {1, 1, 5}, 3, 2},
        {"KeyABC", "=", {1, 1, 3}, 0, 0},
        {"KeyABC", ">=", {1, 1, 3}, 3, 2},
        {"KeyABC", ">=", {1, 3}, 1, 4},
        {"KeyABC", ">=", {4}, 0, 0},
        {"KeyABC", "<=", {1, 10000}, 2, 1},
        {"KeyABC", "<=", {2, 0, 9}, 2, 1},
        {"KeyABC", "<=", {0}, 0, 0},
        {"KeyName", "=", {QStringLiteral("ÄRGER")}, 2, 5},
        {"KeyName", "=", {QStringLiteral("öl")}, 4, 1},
        {"KeyName", "=", {QStringLiteral("APFEL")}, 3, 2},
        {"KeyName", "=", {QStringLiteral("Apfe")}, 0, 0},
        {"KeyName", ">=", {QStringLiteral("b")}, 5, 4},
        {"KeyName", "<=", {QStringLiteral("Y")}, 4, 1},
        {"PrimaryKey", "=", {4}, 4, 5},
        {"PrimaryKey", ">=", {6}, 0, 0},
        {"PrimaryKey", "<=", {100}, 5, 0},
    };
    CRecProbe rs(MakeProbeDatabase(true));
    rs.Open();
    for (const auto& c : cases) {
        SCOPED_TRACE(QStringLiteral("%1 %2 %3")
                         .arg(QLatin1String(c.index), QLatin1String(c.comparison))
                         .arg(QVariant(c.keys).toStringList().join(QLatin1Char(',')))
                         .toStdString());
        rs.SetCurrentIndex(QString::fromLatin1(c.index));
        // The seek starts from the second row, so that a failed one which jumped to the first row
        // or to the end would be noticed.
        rs.MoveFirst();
        rs.MoveNext();
        const int before = rs.PR_Nr;
        const bool found = rs.Seek(QString::fromLatin1(c.comparison), c.keys);
        EXPECT_EQ(found, c.expected != 0);
        if (!found) {
            EXPECT_EQ(rs.PR_Nr, before) << "a failed seek leaves the row as it was";
            continue;
        }
        EXPECT_EQ(rs.PR_Nr, c.expected);
        // The step afterwards proves that the seek also set the position within the index, not
        // just the members. 0 can stand for the end because no row in the table has that number.
        rs.MoveNext();
        EXPECT_EQ(rs.IsEOF() ? 0 : rs.PR_Nr, c.next);
    }
}

TEST(Recordset, SeekAndIndexMistakesRaise) {
    CRecProbe rs(MakeProbeDatabase(true));
    rs.Open();
    EXPECT_THROW(rs.SetCurrentIndex(QStringLiteral("KeyMissing")), CDbException);
    EXPECT_THROW(rs.Seek(QStringLiteral("="), {1}), CDbException) << "natural order has no key";
    rs.SetCurrentIndex(QStringLiteral("KeyName"));
    // The name index has a single part, so the second key has nothing to be compared with.
    EXPECT_THROW(rs.Seek(QStringLiteral("="), {QStringLiteral("a"), 1}), CDbException)
        << "more keys than parts";
    // Strict comparison is not among the accepted operators, even with a fitting key.
    EXPECT_THROW(rs.Seek(QStringLiteral(">"), {QStringLiteral("a")}), CDbException);
}

TEST(Recordset, SetCurrentIndexKeepsTheCurrentRow) {
    CRecProbe rs(MakeProbeDatabase(true));
    rs.Open();
    rs.MoveNext();
    rs.MoveNext();
    rs.MoveNext();
    ASSERT_EQ(rs.PR_Nr, 4);
    // Row 4 was reached in natural order. From here on the steps follow the names, so the next row
    // is 1 and not 5.
    rs.SetCurrentIndex(QStringLiteral("KeyName"));
    EXPECT_EQ(rs.PR_Nr, 4);
    rs.MoveNext();
    EXPECT_EQ(rs.PR_Nr, 1) << "after Öl comes Zebra in name order";
}

TEST(Recordset, AddNewThenUpdateLeavesThePreviousRowCurrent) {
    CRecProbe rs(MakeProbeDatabase(true));
    rs.Open();
    rs.MoveNext();
    ASSERT_EQ(rs.PR_Nr, 2);
    // The number is left unassigned on purpose; the database then continues after 5.
    rs.AddNew();
    EXPECT_EQ(rs.PR_Name, QString()) << "AddNew starts from the initial values";
    rs.PR_Name = QStringLiteral("Kirsche");
    rs.PR_A = 9;
    rs.Update();
    EXPECT_EQ(rs.PR_Nr, 2);
    EXPECT_EQ(rs.PR_Name, QStringLiteral("ärger"));
    EXPECT_EQ(rs.GetLastInsertId(), 6) << "an unassigned key is numbered by the database";
    EXPECT_EQ(rs.GetRecordCount(), 6);
    // The row before AddNew is current again with its position, so the walk goes on from 2 to 3
    // and does not jump to the new row 6.
    rs.MoveNext();
    EXPECT_EQ(rs.PR_Nr, 3);

    // An assigned key is kept, also 0.
    rs.AddNew();
    // 0 is also the member's initial value, so this tells an assigned key from one left alone.
    rs.PR_Nr = 0;
    rs.PR_A = 10;
    rs.Update();
    EXPECT_EQ(rs.PR_Nr, 3);
    // The number can only be sought through the primary key index.
    rs.SetCurrentIndex(QStringLiteral("PrimaryKey"));
    ASSERT_TRUE(rs.Seek(QStringLiteral("="), {0}));
    EXPECT_EQ(rs.PR_A, 10);

    // At the end, AddNew and Update leave the recordset at the end.
    rs.MoveLast();
    rs.MoveNext();
    rs.AddNew();
    rs.PR_A = 11;
    rs.Update();
    EXPECT_TRUE(rs.IsEOF());
}

TEST(Recordset, DuplicateKeysRaiseAndChangeNothing) {
    struct Case {
        const char* what;
        int nr;  // 0: leave the key to the database
        int a, b, c;
    };
    // The first case repeats the triple of row 3 under a new number, the second repeats number 3
    // with a triple that is still free, so each case breaks exactly one constraint.
    const Case cases[] = {
        {"unique index", 0, 1, 1, 5},
        {"integer key", 3, 7, 7, 7},
    };
    CRecProbe rs(MakeProbeDatabase(true));
    rs.Open();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        rs.AddNew();
        if (c.nr) rs.PR_Nr = c.nr;
        rs.PR_A = c.a;
        rs.PR_B = static_cast<qint16>(c.b);
        rs.PR_C = static_cast<qint16>(c.c);
        EXPECT_THROW(rs.Update(), CDbException);
        // A failed Update leaves the new row pending with its values in the members. CancelUpdate
        // discards it and brings back row 1.
        rs.CancelUpdate();
        EXPECT_EQ(rs.PR_Nr, 1) << "the row current before AddNew is back";
        EXPECT_EQ(rs.GetRecordCount(), 5);
    }
    // The same rule holds for a change: row 1 would take over the triple (1,1,5) of row 3.
    rs.Edit();
    rs.PR_A = 1;
    rs.PR_B = 1;
    rs.PR_C = 5;
    EXPECT_THROW(rs.Update(), CDbException);
}

TEST(Recordset, EditWritesOnlyTheMembersChangedSince) {
    const QString path = MakeProbeDatabase(true);
    CRecProbe first(path);
    CRecProbe second(path);
    first.Open();
    second.Open();
    // Both objects start editing before either writes, so the second still holds "Zebra" when it
    // updates. If Update wrote every column, it would undo the first object's change of the name.
    first.Edit();
    second.Edit();
    first.PR_Name = QStringLiteral("ZEBRA");  // a change of letter case is a change
    second.PR_A = 42;
    first.Update();
    second.Update();
    CRecProbe check(path);
    check.Open();
    EXPECT_EQ(check.PR_Name, QStringLiteral("ZEBRA"));
    EXPECT_EQ(check.PR_A, 42);
}

TEST(Recordset, DeleteThenMoveNextReachesTheFollowingRow) {
    struct Case {
        const char* index;
        int deleted;
        int next;  // 0: the end
    };
    // The expected row is the one after the deleted row in the chosen order. By name, row 5
    // (Birne) follows row 2 (ärger); row 1 (Zebra) is last, so nothing follows it.
    const Case cases[] = {
        {"", 2, 3},
        {"KeyName", 2, 5},
        {"KeyABC", 3, 2},
        {"KeyName", 1, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(QStringLiteral("%1 %2").arg(QLatin1String(c.index)).arg(c.deleted).toStdString());
        CRecProbe rs(MakeProbeDatabase(true));
        rs.Open();
        rs.SetCurrentIndex(QString::fromLatin1(c.index));
        rs.MoveFirst();
        while (rs.PR_Nr != c.deleted) rs.MoveNext();
        rs.Delete();
        EXPECT_THROW(rs.Edit(), CDbException) << "the deleted row is no current row";
        // The deleted row can no longer be edited, but its place in the order is kept, and the
        // move continues from there.
        rs.MoveNext();
        EXPECT_EQ(rs.IsEOF() ? 0 : rs.PR_Nr, c.next);
        EXPECT_EQ(rs.GetRecordCount(), 4);
        // Each case builds the database anew under the same path. The recordset and the pooled
        // connections are closed first, then the file is removed; otherwise the next CREATE TABLE
        // would meet the existing table.
        rs.Close();
        CConnectionRegistry::CloseAll();
        QFile::remove(test::TestHome() + QStringLiteral("/probe.db"));
    }
}

TEST(Recordset, TwoOpenRecordObjectsSeeEachOthersWrites) {
    const QString path = MakeProbeDatabase(true);
    CRecProbe reader(path);
    CRecProbe writer(path);
    reader.Open();
    writer.Open();
    reader.SetCurrentIndex(QStringLiteral("KeyName"));
    reader.MoveFirst();
    ASSERT_EQ(reader.PR_Nr, 3);  // Apfel

    writer.AddNew();
    writer.PR_Name = QStringLiteral("Banane");
    writer.PR_A = 20;
    writer.Update();
    // Read right after Update, while the last insert of this object is the new row.
    const int banane = static_cast<int>(writer.GetLastInsertId());
    writer.SetCurrentIndex(QStringLiteral("KeyName"));
    ASSERT_TRUE(writer.Seek(QStringLiteral("="), {QStringLiteral("birne")}));
    writer.Delete();

    // Banane sorts between ärger and Öl, and Birne is gone. One row added and one deleted leave
    // the count at five.
    EXPECT_EQ(WalkToEnd(reader), (QList<int>{3, 2, banane, 4, 1}));
    EXPECT_EQ(reader.GetRecordCount(), 5);

    // The reader goes back to Apfel, so the rename below moves a row from just behind it to just
    // in front of it.
    reader.MoveFirst();
    writer.SetCurrentIndex(QStringLiteral("PrimaryKey"));
    ASSERT_TRUE(writer.Seek(QStringLiteral("="), {2}));
    writer.Edit();
    writer.PR_Name = QStringLiteral("Aal");  // moves in front of Apfel
    writer.Update();
    reader.MoveNext();
    EXPECT_EQ(reader.PR_Nr, banane) << "the renamed row left its old place";
    // The first step back goes from Banane to Apfel, the second to Aal, which is row 2 under its
    // new name.
    reader.MovePrev();
    reader.MovePrev();
    EXPECT_EQ(reader.PR_Nr, 2) << "and is found at its new place";
}

TEST(Recordset, AWalkUnderWaySeesWritesAheadOfIt) {
    const QString path = MakeProbeDatabase(true);
    CRecProbe reader(path);
    CRecProbe writer(path);
    reader.Open();
    writer.Open();
    reader.SetCurrentIndex(QStringLiteral("KeyName"));
    reader.MoveFirst();
    reader.MoveNext();
    ASSERT_EQ(reader.PR_Nr, 2);  // ärger; the walk is under way
    // Both writes fall between the reader's row and the end of the order: Bohne comes in after
    // Birne, and Öl disappears before the walk gets there. A list of rows read in advance would
    // show neither.
    writer.AddNew();
    writer.PR_Name = QStringLiteral("Bohne");
    writer.PR_A = 30;
    writer.Update();
    writer.SetCurrentIndex(QStringLiteral("PrimaryKey"));
    ASSERT_TRUE(writer.Seek(QStringLiteral("="), {4}));
    writer.Delete();
    EXPECT_EQ(WalkToEnd(reader), (QList<int>{2, 5, static_cast<int>(writer.GetLastInsertId()), 1}));
}

TEST(Recordset, DeleteAllEmptiesTheTableUnlessReadToItsEnd) {
    const QString path = MakeProbeDatabase(true);
    CRecProbe rs(path);
    rs.Open();
    rs.MoveLast();
    rs.MoveNext();
    // The result is 0 here, where nothing is deleted, and also below, where everything is; only
    // the row count tells the two apart.
    EXPECT_EQ(rs.DeleteAll(), 0);
    EXPECT_EQ(rs.GetRecordCount(), 5) << "a recordset read to its end deletes nothing";
    // Opening again without closing makes the first row current, so the same call now empties the
    // table.
    rs.Open();
    EXPECT_EQ(rs.DeleteAll(), 0);
    EXPECT_EQ(rs.GetRecordCount(), 0);
    EXPECT_TRUE(rs.IsEOF());
}

TEST(Recordset, DeleteLoopsRunOnlyTheMessagePumpTheCallerGives) {
    const QString path = MakeProbeDatabase(true);
    CRecProbe rs(path);
    rs.Open();
    // A waiting event shows whether the window system ran.
    QObject context;
    bool ran = false;
    // A zero timer fires only when events are processed. If the flag is still false after the
    // delete, the loop has not processed any.
    QTimer::singleShot(0, &context, [&] { ran = true; });
    rs.DeleteAll();
    EXPECT_EQ(rs.GetRecordCount(), 0);
    EXPECT_FALSE(ran) << "without a pump the loop leaves the event queue alone";

    // The table is empty by now; two rows are added so that the number of pump calls can be
    // checked. PR_A differs to satisfy the unique index.
    for (int nr : {1, 2}) {
        rs.AddNew();
        rs.PR_Name = QString::number(nr);
        rs.PR_A = nr;
        rs.Update();
    }
    std::vector<EMessageHandling> calls;
    // Records the mode of each call and then really handles the messages, which lets the timer
    // from above fire at last.
    rs.SetMessagePump([&](EMessageHandling how) {
        calls.push_back(how);
        HandleWindowMessages(how);
    });
    // The recordset was at the end of an emptied table and would delete nothing; opening it makes
    // the first new row current.
    rs.Open();
    rs.DeleteAll();
    EXPECT_EQ(rs.GetRecordCount(), 0);
    EXPECT_EQ(calls, std::vector<EMessageHandling>(2, EMessageHandling::AllMessages)) << "once per row";
    EXPECT_TRUE(ran);
}

TEST(Recordset, OpenFailsOnFilesThatAreNoArchive) {
    const QString text = test::TestHome() + QStringLiteral("/text.db");
    QFile file(text);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // The text repeats to 1900 bytes, well beyond the 100-byte header of an SQLite file, so it is
    // rejected for its content and not for being too short.
    file.write(QByteArray("no database at all\n").repeated(100));
    file.close();
    CRecProbe notADatabase(text);
    EXPECT_THROW(notADatabase.Open(), CDbException);
    // Open must raise for a file that does not exist, and not create an empty database in its
    // place.
    CRecProbe missing(test::TestHome() + QStringLiteral("/missing.db"));
    EXPECT_THROW(missing.Open(), CDbException);
    const QString other = test::TestHome() + QStringLiteral("/other.db");
    // This is a valid SQLite database, so here only the missing table can make Open fail.
    CSqliteDatabase(other, CSqliteDatabase::OpenMode::ReadWriteCreate)
        .Exec(QStringLiteral("CREATE TABLE x (a)"));
    CRecProbe withoutTable(other);
    EXPECT_THROW(withoutTable.Open(), CDbException);
}

}  // namespace
}  // namespace zv
