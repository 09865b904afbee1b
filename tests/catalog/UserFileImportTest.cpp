/*
 * Runs a tab-separated user file through the import operation and compares the user, keyword and
 * link tables and the report text with what is expected. The path is the same in nearly every
 * test: bytes are written to a file, a fresh operation reads it, and the tables come back as
 * strings with "|" between columns and ";" between rows. A file starts with a header line; the
 * lines after it give an account, a password and picture numbers. The report of an import is kept
 * in the fixture and replaced by the next one, so it has to be checked before importing again.
 */
#include <gtest/gtest.h>

#include "COpUserFileImport.h"
#include "CatalogFixture.h"
#include "TestEnvironment.h"
#include "TestFiles.h"
#include "ZvText.h"

namespace zv {
namespace {

class UserFileImportTest : public test::CatalogTest {
  protected:
    // A file names pictures by their text, the link tables by their number: "A2" in a line shows
    // up as 2 in PictureLinks(). "A9" is left out so that a test can ask for a picture that does
    // not exist.
    void SetUp() override {
        CatalogTest::SetUp();
        AddPicture(1, "A1");
        AddPicture(2, "A2");
        AddPicture(3, "A3");
    }

    // Counts the progress calls and hands the count out through lines when the caller wants it.
    // The same file is written anew for each call, and a new operation is used, so only the
    // database carries over from one import to the next.
    COpUserFileImport::EResult Import(const QByteArray& bytes, int* lines = nullptr) {
        const QString file = test::TestHome() + QStringLiteral("/users.txt");
        test::WriteFile(file, bytes);
        COpUserFileImport op(*m_db);
        int steps = 0;
        op.SetProgress([&] { ++steps; });
        const COpUserFileImport::EResult result = op.Run(file);
        if (lines) *lines = steps;
        m_report = op.Report();
        return result;
    }
    QString Users() {
        return Rows(QStringLiteral("SELECT US_Nr, US_Account, US_Password FROM Tbl_User ORDER BY US_Nr"));
    }
    QString Keywords() {
        return Rows(QStringLiteral("SELECT ST_Nummer, ST_Name FROM Tbl_Stichwort ORDER BY ST_Nummer"));
    }
    // Sorted by the link's own number, so the string shows the links in the order they were
    // numbered.
    QString UserLinks() {
        return Rows(
            QStringLiteral("SELECT LUK_NrUser, LUK_NrStichwort FROM Tbl_LnkUserStichwort ORDER BY LUK_Nr"));
    }
    // Sorted by keyword and then picture, so the order in which the links were written does not
    // matter to the tests.
    QString PictureLinks() {
        return Rows(
            QStringLiteral("SELECT LBS_BildNr, LBS_StichwortNr FROM Tbl_LnkBildStichwort ORDER BY "
                           "LBS_StichwortNr, LBS_BildNr"));
    }

    QString m_report;
};

// The first line ends with CR LF and the last with a bare LF, and both are accepted. Anna becomes
// user 1 with keyword 1 and three pictures (1|1;2|1;3|1), bert user 2 with keyword 2 and picture 2
// (2|2). The second run must leave all four tables as they are and only add to the report.
TEST_F(UserFileImportTest, CreatesUserKeywordAndLinksOnceAndFindsThemTheSecondTime) {
    const QByteArray file = "ZvUser\t1\r\nanna\tgeheim1\tA1\tA2\tA3\r\nbert\tsesam12\tA2\n";
    EXPECT_EQ(Import(file), COpUserFileImport::kSuccess);
    EXPECT_EQ(Users(), QStringLiteral("1|anna|geheim1;2|bert|sesam12"));
    EXPECT_EQ(Keywords(), QStringLiteral("1|User_00001;2|User_00002"));
    EXPECT_EQ(UserLinks(), QStringLiteral("1|1;2|2"));
    EXPECT_EQ(PictureLinks(), QStringLiteral("1|1;2|1;3|1;2|2"));
    EXPECT_TRUE(m_report.isEmpty());

    EXPECT_EQ(Import(file), COpUserFileImport::kSuccess);
    EXPECT_EQ(Users(), QStringLiteral("1|anna|geheim1;2|bert|sesam12"));
    EXPECT_EQ(Keywords(), QStringLiteral("1|User_00001;2|User_00002"));
    EXPECT_EQ(UserLinks(), QStringLiteral("1|1;2|2"));
    EXPECT_EQ(PictureLinks(), QStringLiteral("1|1;2|1;3|1;2|2"));
    EXPECT_EQ(m_report, QStringLiteral(
                            "Der Benutzer 'anna' existiert in der Datenbank bereits.\r\n   -> Die Bilder "
                            "werden diesem Benutzer zugeordnet.\r\nDer Benutzer 'bert' existiert in der "
                            "Datenbank bereits.\r\n   -> Die Bilder werden diesem Benutzer zugeordnet.\r\n"));
    // The report must not repeat a password from the file.
    EXPECT_FALSE(m_report.contains(QStringLiteral("geheim1")));
}

TEST_F(UserFileImportTest, FollowsTheLineRules) {
    struct Case {
        const char* name;
        QByteArray file;
        COpUserFileImport::EResult result;
        QString users;
        QString pictureLinks;
        QString report;
        // Expected progress calls. The header is not counted: one user line gives 1 and a refused
        // header 0. An empty line counts before it ends the import, so anna's line and the empty
        // one give 2.
        int lines;
    };
    // Both lines with this account are cut to the same 50 characters, so the second finds the user
    // made by the first and its picture joins the same keyword: 1|1;2|1.
    const QString account60 = QString(60, QLatin1Char('x'));
    // The password " 1234 " has six characters but only four without its blanks, one short of the
    // minimum of five. In the code page case byte FC stands for "ü" and 80 for "€". A hex escape
    // takes in every hex digit after it, so the letter behind one must not be 0-9 or a-f.
    const Case cases[] = {
        {"blanks around numbers, an unknown number", "ZvUser\t1\nanna\tgeheim1\t A1 \t\tA9\tA2",
         COpUserFileImport::kSuccess, "1|anna|geheim1", "1|1;2|1",
         "Das Bild 'A9' existiert in der Datenbank nicht.\r\n", 1},
        {"no second TAB: no password, the rest is a number; the new user is refused",
         "ZvUser\t1\nanna\tgeheim1\tA1\nbert\tA2\n", COpUserFileImport::kSuccess, "1|anna|geheim1", "1|1",
         "Der Benutzer 'bert' wurde nicht angelegt: ein Passwort mit min. 5 Zeichen muss angegeben sein.\r\n",
         2},
        {"a password of four characters besides blanks", "ZvUser\t1\r\ncarl\t 1234 \tA1\r\n",
         COpUserFileImport::kSuccess, "", "",
         "Der Benutzer 'carl' wurde nicht angelegt: ein Passwort mit min. 5 Zeichen muss angegeben sein.\r\n",
         1},
        {"an empty line ends the import, the users before it stay",
         "ZvUser\t1\r\nanna\tgeheim1\tA1\r\n\r\nbert\tsesam12\tA2\r\n", COpUserFileImport::kWrongFormat,
         "1|anna|geheim1", "1|1", "", 2},
        {"an empty account is skipped silently", "ZvUser\t1\n   \tgeheim1\tA1\nanna\tgeheim1\tA2\n",
         COpUserFileImport::kSuccess, "1|anna|geheim1", "2|1", "", 2},
        {"an account of 60 characters is cut to 50",
         "ZvUser\t1\n" + account60.toLatin1() + "\tgeheim1\tA1\n" + account60.toLatin1() + "\tgeheim1\tA2\n",
         COpUserFileImport::kSuccess, "1|" + account60.left(50) + "|geheim1", "1|1;2|1",
         "Der Benutzer '" + account60.left(50) +
             "' existiert in der Datenbank bereits.\r\n   -> Die Bilder werden diesem Benutzer "
             "zugeordnet.\r\n",
         2},
        {"a comment after the header", "ZvUser\t1 Benutzer 2024\nanna\tgeheim1\tA3",
         COpUserFileImport::kSuccess, "1|anna|geheim1", "3|1", "", 1},
        {"another version", "ZvUser\t2\nanna\tgeheim1\tA3", COpUserFileImport::kWrongFormat, "", "", "", 0},
        {"no header", "anna\tgeheim1\tA3", COpUserFileImport::kWrongFormat, "", "", "", 0},
        {"an empty file", "", COpUserFileImport::kSuccess, "", "", "", 0},
        {"code page 1252", "ZvUser\t1\r\nJ\xfcrgen\tM\xfcnze\x80\tA1\r\n", COpUserFileImport::kSuccess,
         "1|Jürgen|Münze€", "1|1", "", 1},
        {"UTF-8", "ZvUser\t1\r\nJ\xc3\xbcrgen\tgeheim1\tA1\r\n", COpUserFileImport::kSuccess,
         "1|Jürgen|geheim1", "1|1", "", 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // SetUp runs once for the test and not for each case, so the cases share a database. What
        // the import wrote is removed here; the pictures stay.
        for (const char* table :
             {"Tbl_User", "Tbl_Stichwort", "Tbl_LnkUserStichwort", "Tbl_LnkBildStichwort"})
            Exec(QStringLiteral("DELETE FROM %1").arg(QLatin1String(table)));
        // SQLite keeps the last number given to each AUTOINCREMENT table here, and deleting the
        // rows does not reset it. Without this line the users of later cases would not start at 1
        // again.
        Exec(QStringLiteral("DELETE FROM sqlite_sequence"));
        int lines = -1;
        EXPECT_EQ(Import(c.file, &lines), c.result);
        EXPECT_EQ(Users(), c.users);
        EXPECT_EQ(PictureLinks(), c.pictureLinks);
        EXPECT_EQ(m_report, c.report);
        EXPECT_EQ(lines, c.lines);
    }
}

// The keyword's name comes from the user's number, padded to five digits: user 7 gets User_00007.
// The keyword itself takes number 2 because "Familie" holds 1, and the older link 7|1 must
// survive.
TEST_F(UserFileImportTest, AnExistingUserGetsItsKeywordBesideItsOthers) {
    AddKeyword(1, "Familie");
    Exec(QStringLiteral("INSERT INTO Tbl_User (US_Nr, US_Account, US_Password) VALUES (7, 'anna', 'alt12')"));
    Exec(QStringLiteral("INSERT INTO Tbl_LnkUserStichwort (LUK_NrUser, LUK_NrStichwort) VALUES (7, 1)"));
    // An existing user's line needs no password, and the stored one stays.
    EXPECT_EQ(Import("ZvUser\t1\nanna\t\tA2\n"), COpUserFileImport::kSuccess);
    EXPECT_EQ(Users(), QStringLiteral("7|anna|alt12"));
    EXPECT_EQ(Keywords(), QStringLiteral("1|Familie;2|User_00007"));
    EXPECT_EQ(UserLinks(), QStringLiteral("7|1;7|2"));
    EXPECT_EQ(PictureLinks(), QStringLiteral("2|2"));
}

// One failing line does not fail the import: the result is still success and carl's line is
// handled. Carl gets user number 2 and keyword number 2, so bert's line used up neither.
TEST_F(UserFileImportTest, ALineThatCannotBeWrittenIsSkippedAndReported) {
    // A trigger stands in for a database that refuses one user.
    Exec(
        QStringLiteral("CREATE TRIGGER refuse BEFORE INSERT ON Tbl_User WHEN NEW.US_Account = 'bert' "
                       "BEGIN SELECT RAISE(ABORT, 'refused'); END"));
    EXPECT_EQ(Import("ZvUser\t1\nanna\tgeheim1\tA1\nbert\tsesam12\tA2\ncarl\tsesam34\tA3\n"),
              COpUserFileImport::kSuccess);
    EXPECT_EQ(Users(), QStringLiteral("1|anna|geheim1;2|carl|sesam34"));
    EXPECT_EQ(PictureLinks(), QStringLiteral("1|1;3|2"));
    EXPECT_EQ(m_report,
              QStringLiteral("Die Zeile des Benutzers 'bert' konnte nicht in die Datenbank geschrieben "
                             "werden.\r\n"));
}

TEST_F(UserFileImportTest, AFileThatCannotBeReadIsSaid) {
    // Calls Run directly, because Import() would create the file first.
    COpUserFileImport op(*m_db);
    EXPECT_EQ(op.Run(test::TestHome() + QStringLiteral("/missing.txt")), COpUserFileImport::kCannotOpen);
}

}  // namespace
}  // namespace zv
