// The archive's preparation for the web gallery: online keywords, event pictures, user-picture links.
#include <gtest/gtest.h>

#include "ArchiveTest.h"
#include "CDbException.h"
#include "COpPrepareDbForWebModule.h"

using namespace zv;

namespace {

// Each test runs the preparation on a small archive and compares the three things it changes:
// keyword marks, event marks and user-picture links. The results are read back as text, with rows
// parted by ";" and columns by "|".
class WebPrepareTest : public test::ArchiveTest {
  protected:
    WebPrepareTest() : ArchiveTest(QStringLiteral("webprepare.db")) {}

    // Keywords 5, 7, 9 and 17; pictures 100 and 300 offline, 200 online; 100 carries 5 and 7, 200 carries 9,
    // 300 carries 17; user 1 is linked to 5 and 7. Left from an earlier run: keyword 17 online, picture 300
    // an event picture and a user link (9, 999).
    void SetUp() override {
        ArchiveTest::SetUp();
        Fill();
    }
    // Empties all six tables before filling them, so it can be called again in the middle of a
    // test. The row in sqlite_sequence must go too: without it the numbers of Tbl_LnkUserBild
    // would go on from the previous fill. With it the old link (9, 999) gets LUB_Nr 1 each time,
    // and the first link of a run gets 2.
    void Fill() {
        Exec(QStringLiteral(
            "DELETE FROM Tbl_Stichwort; DELETE FROM Tbl_Bild; DELETE FROM Tbl_LnkBildStichwort; DELETE FROM "
            "Tbl_User;"
            "DELETE FROM Tbl_LnkUserStichwort; DELETE FROM Tbl_LnkUserBild;"
            "DELETE FROM sqlite_sequence WHERE name = 'Tbl_LnkUserBild';"
            "INSERT INTO Tbl_Stichwort (ST_Nummer, ST_Name, ST_OnlineDB) VALUES "
            "(5,'a',0),(7,'b',0),(9,'c',0),(17,'d',1);"
            "INSERT INTO Tbl_Bild (BI_Nr, BI_Nummer, BI_DigiOnlineDB, BI_EventPic) VALUES (100,'P100',0,0),"
            "(200,'P200',1,0),(300,'P300',0,1);"
            "INSERT INTO Tbl_LnkBildStichwort (LBS_BildNr, LBS_StichwortNr) VALUES "
            "(100,5),(100,7),(200,9),(300,17);"
            "INSERT INTO Tbl_User (US_Nr, US_Account) VALUES (1,'u1'),(2,'u2');"
            "INSERT INTO Tbl_LnkUserStichwort (LUK_NrUser, LUK_NrStichwort) VALUES (1,5),(1,7);"
            "INSERT INTO Tbl_LnkUserBild (LUB_NrUser, LUB_NrBild) VALUES (9,999);"));
    }

    // "<> 0" counts an old true of -1 as online as well.
    QString Online() {
        return Rows(QStringLiteral("SELECT ST_Nummer FROM Tbl_Stichwort WHERE ST_OnlineDB <> 0 ORDER BY 1"));
    }
    QString Events() {
        return Rows(QStringLiteral("SELECT BI_Nr FROM Tbl_Bild WHERE BI_EventPic <> 0 ORDER BY 1"));
    }
    // LUB_Nr is read too, so the result shows in which order the links were written and that the
    // number of a deleted link is not used again.
    QString UserLinks() {
        return Rows(
            QStringLiteral("SELECT LUB_Nr, LUB_NrUser, LUB_NrBild FROM Tbl_LnkUserBild ORDER BY LUB_Nr"));
    }
};

struct PrepareCase {
    const char* name;
    const char* change;     // applied to the fixture before the run
    const char* online;     // keywords online afterwards
    const char* events;     // event pictures afterwards
    const char* userLinks;  // LUB_Nr|user|picture; numbers go on after the old row's
};

TEST_F(WebPrepareTest, StatesBeforeAndAfter) {
    // A keyword goes online through an online picture (9 through 200) or through a user whose
    // keyword has pictures (5 and 7 through 100). Links are written per user, keyword and picture,
    // without merging: with picture 999 added to keyword 5, the order is 5 to 100, 5 to 999, 7 to
    // 100, hence "2|1|100;3|1|999;4|1|100". The old event mark of 300 goes unless a user reaches
    // that picture.
    const PrepareCase cases[] = {
        {"a user's keywords 5 and 7 both on picture 100", "", "5;7;9", "100", "2|1|100;3|1|100"},
        {"no picture at all", "DELETE FROM Tbl_Bild", "", "", ""},
        {"no picture links", "DELETE FROM Tbl_LnkBildStichwort", "", "", ""},
        {"no user-keyword links", "DELETE FROM Tbl_LnkUserStichwort", "9", "", ""},
        {"a user linked to a keyword that is gone",
         "INSERT INTO Tbl_LnkUserStichwort (LUK_NrUser, LUK_NrStichwort) VALUES (2,42);"
         "INSERT INTO Tbl_LnkBildStichwort (LBS_BildNr, LBS_StichwortNr) VALUES (300,42)",
         "5;7;9", "100;300", "2|1|100;3|1|100;4|2|300"},
        {"a user reaching a picture that is gone",
         "INSERT INTO Tbl_LnkBildStichwort (LBS_BildNr, LBS_StichwortNr) VALUES (999,5)", "5;7;9", "100",
         "2|1|100;3|1|999;4|1|100"},
        {"the online picture taken offline", "UPDATE Tbl_Bild SET BI_DigiOnlineDB = 0 WHERE BI_Nr = 200",
         "5;7", "100", "2|1|100;3|1|100"},
        {"an offline picture of a user's keyword put online",
         "UPDATE Tbl_Bild SET BI_DigiOnlineDB = 1 WHERE BI_Nr = 300", "5;7;9;17", "100", "2|1|100;3|1|100"},
    };
    for (const PrepareCase& c : cases) {
        SCOPED_TRACE(c.name);
        // The previous case has changed the tables, so each case starts from a fresh fill.
        Fill();
        if (*c.change != '\0') {
            Exec(QString::fromUtf8(c.change));
        }
        EXPECT_EQ(COpPrepareDbForWebModule::Run(*m_db, nullptr), 0);
        EXPECT_EQ(Online(), QString::fromUtf8(c.online));
        EXPECT_EQ(Events(), QString::fromUtf8(c.events));
        EXPECT_EQ(UserLinks(), QString::fromUtf8(c.userLinks));
        // A transaction left open here would also take in the next case's fill.
        EXPECT_FALSE(m_db->InTransaction());
    }
}

TEST_F(WebPrepareTest, OnlyPicturesWhoseEventMarkChangesAreWritten) {
    // -1 is how older archives store true: marked already, it is set to 1.
    Exec(
        QStringLiteral("UPDATE Tbl_Bild SET BI_EventPic = -1 WHERE BI_Nr = 100;"
                       "CREATE TEMP TABLE written (nr INTEGER);"
                       "CREATE TEMP TRIGGER writes AFTER UPDATE ON Tbl_Bild BEGIN INSERT INTO written VALUES "
                       "(new.BI_Nr); END"));
    const QString written = QStringLiteral("SELECT nr FROM written ORDER BY 1");
    EXPECT_EQ(COpPrepareDbForWebModule::Run(*m_db, nullptr), 0);
    // 100 goes from -1 to 1 and 300 from 1 to 0, while 200 is 0 already and must not be touched. A
    // picture written twice would be listed twice.
    EXPECT_EQ(Rows(written), QStringLiteral("100;300"));
    EXPECT_EQ(Rows(QStringLiteral("SELECT BI_Nr, BI_EventPic FROM Tbl_Bild ORDER BY 1")),
              QStringLiteral("100|1;200|0;300|0"));

    // The marks are now 1, 0 and 0, just what a second run works out, so from here on the list
    // must stay empty.
    Exec(QStringLiteral("DELETE FROM written"));
    EXPECT_EQ(COpPrepareDbForWebModule::Run(*m_db, nullptr), 0);
    EXPECT_EQ(Rows(written), QString()) << "a repeated run";
    EXPECT_EQ(Events(), QStringLiteral("100"));
}

TEST_F(WebPrepareTest, ADatabaseErrorLeavesTheArchiveAsItWas) {
    // ABORT undoes only the statement that failed. Whatever the run changed before its first link
    // insert stays until the transaction is rolled back, so the comparison below checks that the
    // run does this itself.
    Exec(QStringLiteral(
        "CREATE TRIGGER refuse BEFORE INSERT ON Tbl_LnkUserBild BEGIN SELECT RAISE(ABORT, 'full'); END"));
    const QString before = Online() + QLatin1Char('/') + Events() + QLatin1Char('/') + UserLinks();
    EXPECT_THROW(COpPrepareDbForWebModule::Run(*m_db, nullptr), CDbException);
    EXPECT_EQ(Online() + QLatin1Char('/') + Events() + QLatin1Char('/') + UserLinks(), before);
    // Makes sure the compared state is the filled one: two empty results would be equal as well.
    EXPECT_EQ(before, QStringLiteral("17/300/1|9|999"));
    EXPECT_FALSE(m_db->InTransaction());
}

}  // namespace
