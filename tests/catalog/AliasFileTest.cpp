/*
 * Tests the text file that carries aliases and their keywords between archives: a header line,
 * then one record per line with the alias name and its keyword names separated by TABs. The
 * fixture fills an archive, runs an export or import on one file in the test home, and compares
 * the bytes of the file or the aliases read back by SQL. Keywords go into the file by name, so an
 * import looks them up in the target archive and passes over those it lacks. Trouble with the file
 * itself comes back as a result, trouble with the database as CDbException.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <cstring>

#include "ArchiveFixture.h"
#include "CConnectionRegistry.h"
#include "CDbException.h"
#include "COpAliasFileExport.h"
#include "COpAliasFileImport.h"
#include "CStringTable.h"
#include "CatalogFixture.h"
#include "FullDisk.h"
#include "StringIds.h"
#include "SystemReason.h"
#include "TestEnvironment.h"
#include "TestFiles.h"

namespace zv {
namespace {

class AliasFileTest : public test::CatalogTest {
  protected:
    void SetUp() override {
        // The base class goes first: it prepares the archive that AddKeyword writes to.
        CatalogTest::SetUp();
        m_file = test::TestHome() + QStringLiteral("/aliases.txt");
        AddKeyword(1, "Berg");
        AddKeyword(2, "Meer");
        AddKeyword(3, "Wald");
    }

    QByteArray Export() {
        COpAliasFileExport op(appData.GetConnectionString());
        EXPECT_EQ(op.Run(m_file), COpAliasFileExport::kDone);
        // Kept after the run so that a test can look at the reported problems; each further run
        // through the helpers replaces them.
        m_problems = op.Problems();
        return test::ReadFile(m_file);
    }
    COpAliasFileImport::EResult Import(const QByteArray& bytes) {
        test::WriteFile(m_file, bytes);
        COpAliasFileImport op(appData.GetConnectionString());
        const COpAliasFileImport::EResult result = op.Run(m_file);
        m_problems = op.Problems();
        return result;
    }
    // Aliases with their keyword names: "alias:keyword,keyword" in alias-name order.
    QString Aliases() {
        // The inner SELECT sorts by keyword number before GROUP_CONCAT joins the names. The join
        // leaves out links to missing keywords, and IFNULL keeps an alias without links as "Gip:",
        // where a NULL would otherwise turn the whole text of the row into NULL.
        return Rows(QStringLiteral(
            "SELECT AL_Name || ':' || IFNULL((SELECT GROUP_CONCAT(ST_Name, ',') FROM (SELECT ST_Name FROM "
            "Tbl_LnkStichwortAlias JOIN Tbl_Stichwort ON ST_Nummer = LSA_NrStichwort WHERE LSA_NrAlias = "
            "AL_Nr "
            "ORDER BY ST_Nummer)), '') FROM Tbl_Alias ORDER BY AL_Name"));
    }

    QString m_file;
    QStringList m_problems;
};

// When no link meets a keyword, the file is only its header, even with aliases present. As soon as
// one does, aliases without links are written too, as a bare name: allein has no link, and
// verwaist points to the missing keyword 99. Records are sorted without regard to case, since
// allein comes before Gipfel, and the links added as 3, 1, 2 come out as Berg, Meer, Wald.
TEST_F(AliasFileTest, ExportWritesTheFormat) {
    struct Case {
        const char* name;
        std::function<void()> fill;
        QByteArray file;
    };
    const Case cases[] = {
        {"aliases without any link", [this] { AddAlias(1, "Gipfel"); }, "ZvAlias\t1\r\n"},
        {"links but no keyword",
         [this] {
             // The link added below then points to a keyword that is gone.
             Exec(QStringLiteral("DELETE FROM Tbl_Stichwort"));
             AddAlias(1, "Gipfel");
             AddAliasLink(1, 1);
         },
         "ZvAlias\t1\r\n"},
        {"links in keyword order, missing keywords and aliases without links",
         [this] {
             AddAlias(1, "Natur");
             AddAlias(2, "Gipfel");
             AddAlias(3, "allein");
             AddAlias(4, "verwaist");
             AddAliasLink(1, 3);
             AddAliasLink(1, 1);
             AddAliasLink(1, 2);
             AddAliasLink(2, 1);
             AddAliasLink(4, 99);
         },
         "ZvAlias\t1\r\nallein\r\nGipfel\tBerg\r\nNatur\tBerg\tMeer\tWald\r\nverwaist\r\n"},
        {"duplicate links once",
         [this] {
             AddAlias(1, "Gipfel");
             AddAliasLink(1, 1);
             AddAliasLink(1, 1);
         },
         "ZvAlias\t1\r\nGipfel\tBerg\r\n"},
        {"UTF-8 without byte-order mark",
         [this] {
             // In UTF-8 the ö takes two bytes and the euro sign three, so a file written in code
             // page 1252 would not match.
             AddAlias(1, "Höhe");
             AddKeyword(4, "Gebirgsmassiv €");
             AddAliasLink(1, 4);
         },
         "ZvAlias\t1\r\nH\xc3\xb6he\tGebirgsmassiv \xe2\x82\xac\r\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The cases share one archive and one of them deletes the keywords, so the tables are
        // emptied and the base keywords added anew for each.
        for (const char* table : {"Tbl_Alias", "Tbl_LnkStichwortAlias", "Tbl_Stichwort"})
            Exec(QStringLiteral("DELETE FROM %1").arg(QLatin1String(table)));
        AddKeyword(1, "Berg");
        AddKeyword(2, "Meer");
        AddKeyword(3, "Wald");
        c.fill();
        EXPECT_EQ(Export(), c.file);
        EXPECT_TRUE(m_problems.isEmpty());
    }
    EXPECT_EQ(Value(QStringLiteral("SELECT COUNT(*) FROM Tbl_LnkStichwortAlias")), 1)
        << "the duplicate is gone";
    // The file is for its owner alone: neither the group nor others may read it.
    EXPECT_EQ(QFile::permissions(m_file) & (QFile::ReadGroup | QFile::ReadOther), QFile::Permissions());
}

// A TAB or a line break inside a name would be read back as a separator. Two aliases and one
// keyword are unfit here, hence three problems; the alias gut keeps its record and only loses the
// unfit keyword.
TEST_F(AliasFileTest, ExportLeavesOutAndReportsNamesThatWouldSplitTheirRecord) {
    AddAlias(1, "a\tb");
    AddAlias(2, "Zeile\neins");
    AddAlias(3, "gut");
    AddKeyword(4, "mit\tTab");
    for (int alias : {1, 2, 3}) AddAliasLink(alias, 1);
    AddAliasLink(3, 4);
    EXPECT_EQ(Export(), QByteArray("ZvAlias\t1\r\ngut\tBerg\r\n"));
    EXPECT_EQ(m_problems.size(), 3);
    EXPECT_TRUE(m_problems.join(QLatin1Char('\n')).contains(QStringLiteral("'a\tb'")));
}

TEST_F(AliasFileTest, ExportOfAnUnreadableDatabaseFailsAndKeepsTheFile) {
    test::WriteFile(m_file, "vorher");
    AddAlias(1, "Gipfel");
    AddAliasLink(1, 1);
    // Without its table the query fails, while the file to be replaced already exists.
    Exec(QStringLiteral("ALTER TABLE Tbl_Alias RENAME TO Tbl_Gone"));
    COpAliasFileExport op(appData.GetConnectionString());
    EXPECT_THROW(op.Run(m_file), CDbException);
    EXPECT_EQ(test::ReadFile(m_file), QByteArray("vorher"));
    const QString folder = test::TestHome() + QStringLiteral("/missing/aliases.txt");
    // The table is still gone, yet this run returns a result instead of throwing, so the target
    // has to be opened before the database is read. The old content survives the failed run above
    // all the same, so it may be replaced only once the export has succeeded.
    EXPECT_EQ(COpAliasFileExport(appData.GetConnectionString()).Run(folder),
              COpAliasFileExport::kCannotCreate);
}

// A full disk: the export fails with the system's reason and the file it would replace stays as it was.
TEST_F(AliasFileTest, ExportOntoAFullDiskKeepsTheFile) {
    AddAlias(1, "Gipfel");
    AddAliasLink(1, 1);
    test::WriteFile(m_file, "vorher");
    COpAliasFileExport op(appData.GetConnectionString());
    COpAliasFileExport::EResult result = COpAliasFileExport::kDone;
    {
        // The disk is full only inside this block; the checks after it need a working one.
        const test::CFullDisk full;
        result = op.Run(m_file);
    }
    EXPECT_EQ(result, COpAliasFileExport::kCannotCreate);
    // The simulated full disk shows itself as EFBIG, so the text of that error is expected.
    EXPECT_EQ(op.WriteError(), SystemReason(EFBIG));
    EXPECT_EQ(test::ReadFile(m_file), QByteArray("vorher"));
    // The pattern and the hidden flag would also find a temporary file left beside the target.
    EXPECT_EQ(QDir(test::TestHome()).entryList({QStringLiteral("aliases.txt*")}, QDir::Files | QDir::Hidden),
              QStringList{QStringLiteral("aliases.txt")});
}

// The header must stand at the very start and may be followed by more text; a leading blank or
// another version is kWrongFormat, while an empty file counts as success. Names match without
// regard to case, so ALT with berg adds a link to Alt instead of a new alias. Unknown keywords are
// passed over, and a new alias left without a link is not kept. Bytes that are not valid UTF-8,
// such as a lone F6, are read as code page 1252.
TEST_F(AliasFileTest, ImportFollowsTheLineRules) {
    struct Case {
        const char* name;
        QByteArray file;
        COpAliasFileImport::EResult result;
        QString aliases;  // besides the existing "Alt:Meer"
    };
    const Case cases[] = {
        {"a header with more after it", "ZvAlias\t1 von Anna\r\nGipfel\tBerg\r\n",
         COpAliasFileImport::kSuccess, "Alt:Meer;Gipfel:Berg"},
        {"a header after a blank", " ZvAlias\t1\r\nGipfel\tBerg\r\n", COpAliasFileImport::kWrongFormat,
         "Alt:Meer"},
        {"version 2", "ZvAlias\t2\r\nGipfel\tBerg\r\n", COpAliasFileImport::kWrongFormat, "Alt:Meer"},
        {"an empty file", "", COpAliasFileImport::kSuccess, "Alt:Meer"},
        {"a known and an unknown keyword", "ZvAlias\t1\nGipfel\tBerg\tHimmel\n", COpAliasFileImport::kSuccess,
         "Alt:Meer;Gipfel:Berg"},
        {"only unknown keywords: a new alias goes again, an old one stays",
         "ZvAlias\t1\nGipfel\tHimmel\nalt\tHimmel\n", COpAliasFileImport::kSuccess, "Alt:Meer"},
        {"a trailing TAB", "ZvAlias\t1\nGipfel\tBerg\t\n", COpAliasFileImport::kSuccess,
         "Alt:Meer;Gipfel:Berg"},
        {"lines without TAB and empty lines", "ZvAlias\t1\nGipfel\tBerg\nallein\n\nnoch eins\n",
         COpAliasFileImport::kSuccess, "Alt:Meer;Gipfel:Berg"},
        {"an existing alias of another case gets its missing links", "ZvAlias\t1\r\nALT\tberg\tMeer",
         COpAliasFileImport::kSuccess, "Alt:Berg,Meer"},
        {"an empty name field", "ZvAlias\t1\n\tWald\n", COpAliasFileImport::kSuccess, ":Wald;Alt:Meer"},
        {"code page 1252", "ZvAlias\t1\r\nH\xf6he\tBerg\r\n", COpAliasFileImport::kSuccess,
         "Alt:Meer;Höhe:Berg"},
        {"a name longer than 50 characters",
         "ZvAlias\t1\r\n" + QByteArray(51, 'x') + "\tBerg\r\n" + QByteArray(50, 'y') + "\tBerg\r\n",
         COpAliasFileImport::kSuccess, "Alt:Meer;" + QString(50, QLatin1Char('y')) + ":Berg"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Exec(QStringLiteral("DELETE FROM Tbl_Alias"));
        Exec(QStringLiteral("DELETE FROM Tbl_LnkStichwortAlias"));
        // Each case starts from the one alias Alt, linked to Meer (2); the keywords come from
        // SetUp and stay.
        AddAlias(1, "Alt");
        AddAliasLink(1, 2);
        EXPECT_EQ(Import(c.file), c.result);
        EXPECT_EQ(Aliases(), c.aliases);
        // Importing the same file again adds nothing.
        EXPECT_EQ(Import(c.file), c.result);
        EXPECT_EQ(Aliases(), c.aliases);
    }
    // These are the problems of the last import only: the name of 51 characters is reported, the
    // one of 50 goes in.
    EXPECT_EQ(m_problems.size(), 1);
    // Alt with Meer and the long name with Berg; a repeated import that linked again would make it
    // three.
    EXPECT_EQ(Value(QStringLiteral("SELECT COUNT(*) FROM Tbl_LnkStichwortAlias")), 2);
}

// A NUL in a name would make another alias of it: the line is refused and named, the others go in.
TEST_F(AliasFileTest, ImportRefusesANameHoldingANulWithItsLine) {
    AddAlias(1, "Gip");
    // QByteArrayLiteral takes the whole literal, while a plain char pointer would end at the first
    // NUL. The existing alias Gip is the trap: a name cut at the NUL would hand it the keyword
    // Wald, but it has to stay without links.
    const QByteArray file = QByteArrayLiteral("ZvAlias\t1\r\nGipfel\tBerg\r\nGip\0fel\tWald\r\n\0\tMeer\r\n");
    ASSERT_EQ(Import(file), COpAliasFileImport::kSuccess);
    EXPECT_EQ(Aliases(), QStringLiteral("Gip:;Gipfel:Berg"));
    ASSERT_EQ(m_problems.size(), 2);
    EXPECT_EQ(m_problems[0], LoadString(Str::MsgAliasNameHasNul).arg(3));
    EXPECT_EQ(m_problems[1], LoadString(Str::MsgAliasNameHasNul).arg(4));
}

TEST_F(AliasFileTest, ImportFailureOfTheDatabaseRollsBackTheWholeFile) {
    // The trigger refuses links to Wald (3), so the failure comes at the second record, after the
    // first one was accepted.
    Exec(QStringLiteral(
        "CREATE TRIGGER refuse BEFORE INSERT ON Tbl_LnkStichwortAlias WHEN NEW.LSA_NrStichwort = 3 "
        "BEGIN SELECT RAISE(ABORT, 'refused'); END"));
    test::WriteFile(m_file, "ZvAlias\t1\nGipfel\tBerg\nForst\tWald\n");
    COpAliasFileImport op(appData.GetConnectionString());
    EXPECT_THROW(op.Run(m_file), CDbException);
    // Gipfel is gone as well: the records of a file share one transaction.
    EXPECT_EQ(Aliases(), QString());
    EXPECT_EQ(op.Run(test::TestHome() + QStringLiteral("/missing.txt")), COpAliasFileImport::kCannotOpen);
}

TEST_F(AliasFileTest, AnExportImportedIntoAnEmptyArchiveGivesTheSameAliases) {
    AddAlias(1, "Natur");
    AddAlias(2, "Gipfel");
    AddAlias(3, "Küste");
    AddAliasLink(1, 3);
    AddAliasLink(1, 1);
    AddAliasLink(2, 1);
    AddAliasLink(3, 2);
    Export();
    const QString expected = Aliases();

    const QString other = test::NewArchive(QStringLiteral("other.db"));
    // Both have to change: the import takes its connection from appData, the fixture's helpers
    // work through m_db.
    appData.SetDatabasePath(other);
    m_db = CConnectionRegistry::ForPath(other);
    // The keywords are numbered differently in the other archive.
    AddKeyword(7, "Wald");
    AddKeyword(8, "Meer");
    AddKeyword(9, "Berg");
    COpAliasFileImport op(appData.GetConnectionString());
    EXPECT_EQ(op.Run(m_file), COpAliasFileImport::kSuccess);
    // Aliases() would sort by number and give Natur:Wald,Berg here, as Wald is 7 and Berg is 9.
    // Sorting by name makes the two archives comparable; in the first one both orders agree.
    EXPECT_EQ(Rows(QStringLiteral(
                  "SELECT AL_Name || ':' || (SELECT GROUP_CONCAT(ST_Name, ',') FROM (SELECT ST_Name "
                  "FROM Tbl_LnkStichwortAlias JOIN Tbl_Stichwort ON ST_Nummer = LSA_NrStichwort "
                  "WHERE LSA_NrAlias = AL_Nr ORDER BY ST_Name)) FROM Tbl_Alias ORDER BY AL_Name")),
              QStringLiteral("Gipfel:Berg;Küste:Meer;Natur:Berg,Wald"));
    EXPECT_EQ(expected, QStringLiteral("Gipfel:Berg;Küste:Meer;Natur:Berg,Wald"));
}

}  // namespace
}  // namespace zv
