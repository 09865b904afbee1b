#include <gtest/gtest.h>

#include <QFile>
#include <thread>

#include "CConnectionRegistry.h"
#include "CDbException.h"
#include "CSqliteDatabase.h"
#include "TestEnvironment.h"
#include "TestFiles.h"

namespace zv {
namespace {

QString MakeDatabase(const QString& name) {
    const QString path = test::TestHome() + QLatin1Char('/') + name;
    CSqliteDatabase db(path, CSqliteDatabase::OpenMode::ReadWriteCreate);
    db.Exec(QStringLiteral("CREATE TABLE t (id INTEGER PRIMARY KEY, name TEXT, value REAL)"));
    return path;
}

TEST(Sqlite, BindsAndReadsEveryType) {
    CSqliteDatabase db(MakeDatabase(QStringLiteral("a.db")));
    auto insert = db.Prepare(QStringLiteral("INSERT INTO t (id, name, value) VALUES (?, ?, ?)"));
    insert.BindInt(1, 7);
    insert.BindText(2, QStringLiteral("Grüße 'zitiert'"));
    insert.BindDouble(3, 0.0001);
    insert.Execute();
    insert.Reset();
    insert.Bind(1, QVariant(8));
    insert.Bind(2, QVariant());
    insert.Bind(3, QVariant(2.5));
    insert.Execute();

    auto select = db.Prepare(QStringLiteral("SELECT id, name, value FROM t ORDER BY id"));
    ASSERT_TRUE(select.Step());
    EXPECT_EQ(select.ColumnInt(0), 7);
    EXPECT_EQ(select.ColumnText(1), QStringLiteral("Grüße 'zitiert'"));
    EXPECT_DOUBLE_EQ(select.ColumnDouble(2), 0.0001);
    ASSERT_TRUE(select.Step());
    EXPECT_TRUE(select.IsNull(1));
    EXPECT_FALSE(select.Step());
}

TEST(Sqlite, FailuresRaiseTheEngineException) {
    CSqliteDatabase db(MakeDatabase(QStringLiteral("b.db")));
    EXPECT_THROW(db.Exec(QStringLiteral("SELECT * FROM nowhere")), CDbException);
    db.Exec(QStringLiteral("INSERT INTO t (id) VALUES (1)"));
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
    test::WriteFile(text,
                    QByteArray("this is just a text file, long enough to have a header\n").repeated(20));
    EXPECT_THROW(CSqliteDatabase{text}, CDbException);
    EXPECT_THROW(CSqliteDatabase{test::TestHome() + QStringLiteral("/missing.db")}, CDbException);

    const QString readOnly = MakeDatabase(QStringLiteral("ro.db"));
    QFile::setPermissions(readOnly, QFile::ReadOwner);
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

TEST(Sqlite, RegistrySharesOneConnectionPerThreadAndPath) {
    const QString path = MakeDatabase(QStringLiteral("d.db"));
    auto first = CConnectionRegistry::ForPath(path);
    auto second = CConnectionRegistry::ForPath(test::TestHome() + QStringLiteral("/./d.db"));
    EXPECT_EQ(first.get(), second.get());

    CSqliteDatabase* other = nullptr;
    std::thread worker([&] {
        other = CConnectionRegistry::ForPath(path).get();
        CConnectionRegistry::CloseAll();
    });
    worker.join();
    EXPECT_NE(other, first.get());

    first->Exec(QStringLiteral("INSERT INTO t (id) VALUES (5)"));
    CSqliteDatabase separate(path);
    EXPECT_EQ(separate.QueryValue(QStringLiteral("SELECT count(*) FROM t")).toInt(), 1);

    CConnectionRegistry::Close(path);
    EXPECT_NE(CConnectionRegistry::ForPath(path).get(), first.get());
}

}  // namespace
}  // namespace zv
