/*
 * Tests alias storage from the bottom up: the SQL text helpers, the database connection, and the
 * store that uses both on a real archive file. The store is handed the connection with every call,
 * and that connection has to be open. An alias object serves as question and answer: the caller
 * sets its name or number, and a successful select fills in the rest.
 */
#include <gtest/gtest.h>

#include <QStringList>

#include "ArchiveFixture.h"
#include "CADOCommand.h"
#include "CADORecordset.h"
#include "CArchiveSchema.h"
#include "COpDbDataAlias.h"
#include "CRecStichwort.h"
#include "SqlText.h"
#include "TestEnvironment.h"
#include "TestFiles.h"

namespace zv {
namespace {

// The tail "#0" is not part of the path; the connection cuts it off again. The file is taken from
// the Data Source entry.
QString ConnectionText(const QString& path) {
    return QStringLiteral("Provider=Microsoft.Jet.OLEDB.4.0;Data Source=") + path + QStringLiteral("#0");
}

// Keeps the list order, so it can be used to check sorting. The cast is unchecked and requires
// that the list holds alias nodes only.
QStringList Names(const CDataAliasLstBase& list) {
    QStringList names;
    for (T_ONode* node = list.GetHead(); node; node = node->GetNext()) {
        names << static_cast<CDataAliasBase*>(node)->GetName();
    }
    return names;
}

// Runs each pair in both directions. Every apostrophe is doubled on its own, so two become four.
TEST(SqlText, QuotesAreDoubledAndUndoubled) {
    struct Case {
        const char* plain;
        const char* escaped;
    };
    for (const auto& c :
         {Case{"O'Neil", "O''Neil"}, Case{"", ""}, Case{"''", "''''"}, Case{"a'b'c", "a''b''c"}}) {
        EXPECT_EQ(SqlEscapeQuotes(QString::fromLatin1(c.plain)), QString::fromLatin1(c.escaped));
        EXPECT_EQ(SqlUnescapeQuotes(QString::fromLatin1(c.escaped)), QString::fromLatin1(c.plain));
    }
    // An odd run: the first two apostrophes shrink to one, the third has no partner and stays,
    // which leaves two.
    EXPECT_EQ(SqlUnescapeQuotes(QStringLiteral("'''")), QStringLiteral("''"));
    EXPECT_EQ(SqlFromInt(-42), QStringLiteral("-42"));
}

// The key comes last in both statements, so the same parameter order serves insert and update.
// keyOnInsert matters for inserts only: both updates read the same.
TEST(SqlText, RowWriteAddsAndChangesTheSameColumns) {
    const QStringList columns{QStringLiteral("A"), QStringLiteral("B")};
    struct Case {
        bool insert;
        bool keyOnInsert;
        const char* sql;
    } cases[] = {{true, true, "INSERT INTO T (A, B, K) VALUES (?, ?, ?)"},
                 {true, false, "INSERT INTO T (A, B) VALUES (?, ?)"},
                 {false, true, "UPDATE T SET A = ?, B = ? WHERE K = ?"},
                 {false, false, "UPDATE T SET A = ?, B = ? WHERE K = ?"}};
    for (const Case& c : cases)
        EXPECT_EQ(SqlRowWrite(c.insert, QStringLiteral("T"), columns, QStringLiteral("K"), c.keyOnInsert),
                  QString::fromLatin1(c.sql));
}

TEST(DbConnection, OpensTheFileOfTheConnectionTextAndClosesSafely) {
    // A # inside the folder name shows that only the last one ends the path.
    const QString folder = test::MakeTempFolder(QStringLiteral("a#b"));
    const QString path = folder + QStringLiteral("/archiv.db");
    CArchiveSchema::CreateDatabase(path);
    CDbConnection connection(ConnectionText(path));
    EXPECT_EQ(connection.GetConnectionString(),
              QStringLiteral("Provider=Microsoft.Jet.OLEDB.4.0;Data Source=") + path);
    // Creating the connection opens nothing; the database pointer is null until Open and again
    // after Close.
    EXPECT_EQ(connection.GetDatabase(), nullptr);
    EXPECT_FALSE(connection.IsServer());
    ASSERT_TRUE(connection.Open());
    ASSERT_NE(connection.GetDatabase(), nullptr);
    CADOCommand insert(*connection.GetDatabase(),
                       QStringLiteral("INSERT INTO Tbl_Stichwort (ST_Nummer, ST_Name) VALUES (?, ?)"));
    insert.AddParameter(5);
    insert.AddParameter(QStringLiteral("Wald"));
    insert.Execute();
    CRecStichwort rec(path);
    rec.Open();
    EXPECT_TRUE(rec.SeekNr(5)) << "record classes see the connection's writes";
    connection.Close();
    // The second Close must do no harm.
    connection.Close();
    EXPECT_EQ(connection.GetDatabase(), nullptr);

    // A file that does not exist and a text without a data source both make Open return false
    // instead of throwing.
    CDbConnection missing(ConnectionText(test::TestHome() + QStringLiteral("/fehlt.db")));
    EXPECT_FALSE(missing.Open());
    CDbConnection noSource(QStringLiteral("Provider=Microsoft.Jet.OLEDB.4.0#0"));
    EXPECT_FALSE(noSource.Open());
}

class AliasStore : public ::testing::Test {
  protected:
    // Each test gets a new archive and an open connection. If opening fails, the assertion keeps
    // the test body from running.
    void SetUp() override {
        m_path = test::NewArchive();
        m_connection = std::make_unique<CDbConnection>(ConnectionText(m_path));
        ASSERT_TRUE(m_connection->Open());
    }

    // The number the store read back for the new alias.
    qint32 Add(const QString& name) {
        CDataAliasBase alias;
        alias.SetName(name);
        // A number no row gets, so the returned value shows that Insert replaced it.
        alias.SetNr(-7);
        m_store.Insert(*m_connection, alias, true);
        return alias.GetNr();
    }

    QString m_path;
    std::unique_ptr<CDbConnection> m_connection;
    COpDbDataAlias m_store;
};

TEST_F(AliasStore, NamesWithApostrophesAreStoredFoundAndReadBackUnchanged) {
    EXPECT_EQ(m_store.Count(*m_connection), 0);
    EXPECT_EQ(Add(QStringLiteral("O'Neil")), 1) << "the number the database gave the first row";
    EXPECT_EQ(Add(QStringLiteral("Rock''n'Roll")), 2);

    // The lookup ignores case: o'neil finds row 1, and the alias then carries the stored spelling
    // O'Neil.
    for (const char* name : {"O'Neil", "o'neil", "Rock''n'Roll"}) {
        CDataAliasBase found;
        found.SetName(QString::fromLatin1(name));
        ASSERT_TRUE(m_store.SelectByName(*m_connection, found)) << name;
        EXPECT_EQ(found.GetName(),
                  found.GetNr() == 1 ? QStringLiteral("O'Neil") : QStringLiteral("Rock''n'Roll"));
    }
    CDataAliasBase byNr;
    byNr.SetNr(2);
    ASSERT_TRUE(m_store.SelectByNr(*m_connection, byNr));
    EXPECT_EQ(byNr.GetName(), QStringLiteral("Rock''n'Roll")) << "two apostrophes stay two";

    byNr.SetName(QStringLiteral("D'Artagnan"));
    // Update finds the row by number, here 2, so the name can change freely.
    m_store.Update(*m_connection, byNr);
    CDataAliasBase check;
    check.SetNr(2);
    ASSERT_TRUE(m_store.SelectByNr(*m_connection, check));
    EXPECT_EQ(check.GetName(), QStringLiteral("D'Artagnan"));
    EXPECT_TRUE(m_store.Exists(*m_connection, 1));
    EXPECT_FALSE(m_store.Exists(*m_connection, 3));
    EXPECT_EQ(m_store.Count(*m_connection), 2);
}

TEST_F(AliasStore, SelectAllEmptiesTheListAndOrdersOnlyWhenAsked) {
    CDataAliasLstBase list;
    auto* stale = new CDataAliasBase;
    stale->SetName(QStringLiteral("alt"));
    list.AddTail(stale);
    // No rows gives false, but the old entry has to go all the same.
    EXPECT_FALSE(m_store.SelectAll(*m_connection, list, QString()));
    EXPECT_TRUE(list.IsEmpty());

    for (const char* name : {"Zeder", "ahorn", "Birke"}) Add(QString::fromLatin1(name));
    EXPECT_TRUE(m_store.SelectAll(*m_connection, list, QString()));
    EXPECT_EQ(Names(list), (QStringList{"Zeder", "ahorn", "Birke"}));
    EXPECT_TRUE(m_store.SelectAll(*m_connection, list, QStringLiteral("AL_Name")));
    // Sorting ignores case. By plain character codes ahorn would come last, since small letters
    // follow capitals.
    EXPECT_EQ(Names(list), (QStringList{"ahorn", "Birke", "Zeder"}));
    EXPECT_TRUE(m_store.SelectAll(*m_connection, list, QStringLiteral("Al_Name")));
    EXPECT_EQ(list.GetCount(), 3);
    // The sort column cannot be bound as a parameter, so text beyond a column name must raise an
    // error.
    EXPECT_THROW(m_store.SelectAll(*m_connection, list, QStringLiteral("AL_Name; DROP TABLE Tbl_Alias")),
                 CADOException);
}

TEST_F(AliasStore, InsertWithNrKeepsTheNumberAndDeletesTouchOnlyTheirRows) {
    CDataAliasBase restored;
    restored.SetNr(40);
    restored.SetName(QStringLiteral("Alt"));
    m_store.InsertWithNr(*m_connection, restored);
    CDataAliasBase check;
    check.SetNr(40);
    ASSERT_TRUE(m_store.SelectByNr(*m_connection, check));
    EXPECT_EQ(check.GetName(), QStringLiteral("Alt"));
    EXPECT_THROW(m_store.InsertWithNr(*m_connection, restored), CADOException) << "the number is taken";
    // Numbering goes on above the highest number present: after 40 comes 41.
    EXPECT_EQ(Add(QStringLiteral("Neu")), 41);

    CDataAliasBase absent;
    absent.SetNr(99);
    // Deleting an unknown number is no error and leaves both rows, 40 and 41.
    m_store.Delete(*m_connection, absent);
    EXPECT_EQ(m_store.Count(*m_connection), 2);
    m_store.Delete(*m_connection, check);
    EXPECT_FALSE(m_store.Exists(*m_connection, 40));
    m_store.DeleteAll(*m_connection);
    EXPECT_EQ(m_store.Count(*m_connection), 0);
}

// A closed connection throws rather than returning false, so callers can tell it from "not found".
TEST_F(AliasStore, AClosedConnectionRaises) {
    m_connection->Close();
    CDataAliasBase alias;
    EXPECT_THROW(m_store.SelectByNr(*m_connection, alias), CADOException);
    EXPECT_THROW(m_store.Insert(*m_connection, alias, true), CADOException);
}

}  // namespace
}  // namespace zv
