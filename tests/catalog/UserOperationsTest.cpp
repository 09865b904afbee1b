/*
 * Tests the checks made on a user's data, and the saving and deleting of a user together with its
 * links. Each test starts with user 1, "anna", linked to the first of two keywords. A save
 * operation gets its values through setters and is then checked or run; calling Read beforehand
 * makes it work on an existing user instead of a new one. The results are read straight from the
 * tables.
 */
#include <gtest/gtest.h>

#include "COpUserDelete.h"
#include "COpUserSave.h"
#include "CatalogFixture.h"

namespace zv {
namespace {

class UserOperationsTest : public test::CatalogTest {
  protected:
    void SetUp() override {
        CatalogTest::SetUp();
        AddKeyword(1, "Familie");
        AddKeyword(2, "Urlaub");
        Exec(QStringLiteral(
            "INSERT INTO Tbl_User (US_Nr, US_Account, US_Password) VALUES (1, 'anna', 'geheim1')"));
        Exec(QStringLiteral("INSERT INTO Tbl_LnkUserStichwort (LUK_NrUser, LUK_NrStichwort) VALUES (1, 1)"));
    }
};

TEST_F(UserOperationsTest, ChecksAccountPasswordAndKeywords) {
    struct Case {
        // Above 0 the user is read first, so that keeping its own account is not refused as a
        // duplicate; -1 means a new user.
        int nr;
        QString account;
        QString password;
        std::vector<qint32> keywords;
        std::vector<int> refusals;
    };
    const int noKeyword = COpUserSave::MissingKeywordText();
    // Account and password are judged without outer blanks: " anna " is taken and "  1234  " is
    // too short. Case counts, so "Anna" is free. A refused account hides a bad password, as "anna"
    // with "1" gives 919 but no 920, while a missing keyword is reported in either case, last in
    // the list.
    const Case cases[] = {
        {-1, "bert", "12345", {1}, {}},          {-1, "  ", "12345", {1}, {918}},
        {-1, "", "", {}, {918, noKeyword}},      {-1, "anna", "12345", {1}, {919}},
        {-1, " anna ", "12345", {1}, {919}},     {-1, "Anna", "12345", {1}, {}},
        {1, "anna", "12345", {1}, {}},           {-1, "bert", "1234", {1}, {920}},
        {-1, "bert", "  1234  ", {1}, {920}},    {-1, "bert", "1234", {}, {920, noKeyword}},
        {-1, "anna", "1", {}, {919, noKeyword}},
    };
    for (const Case& c : cases) {
        COpUserSave op(*m_db);
        if (c.nr > 0) {
            ASSERT_TRUE(op.Read(c.nr));
        }
        op.SetAccount(c.account);
        op.SetPassword(c.password);
        op.SetKeywords(c.keywords);
        EXPECT_EQ(op.Check(), c.refusals) << c.account.toStdString() << "/" << c.password.toStdString();
    }
}

TEST_F(UserOperationsTest, SavesTrimmedValuesAndReplacesTheKeywordLinks) {
    COpUserSave op(*m_db);
    op.SetAccount(QStringLiteral("  bert  "));
    op.SetPassword(QStringLiteral(" sesam "));
    op.SetDescription(QStringLiteral("Zeile 1\nZeile 2"));
    op.SetLocked(true);
    // The order is kept: the links are numbered as listed, so they read back as "2;1".
    op.SetKeywords({2, 1});
    const qint32 nr = op.Run();
    EXPECT_EQ(nr, 2);
    EXPECT_EQ(
        Rows(QStringLiteral("SELECT US_Account, US_Password, US_Desrciption, US_Locked, US_NrContent FROM "
                            "Tbl_User WHERE US_Nr = 2")),
        QStringLiteral("bert|sesam|Zeile 1\nZeile 2|1|-1"));
    EXPECT_EQ(Rows(QStringLiteral("SELECT LUK_NrStichwort FROM Tbl_LnkUserStichwort WHERE LUK_NrUser = 2 "
                                  "ORDER BY LUK_Nr")),
              QStringLiteral("2;1"));

    // Saving replaces the links of this user only. The old link 1|1 is gone and 1|2 comes last by
    // link number, behind the two links of user 2, which stay untouched.
    COpUserSave edit(*m_db);
    ASSERT_TRUE(edit.Read(1));
    EXPECT_EQ(edit.GetKeywords(), std::vector<qint32>{1});
    edit.SetKeywords({2});
    edit.SetContentFolder(4);
    EXPECT_TRUE(edit.Check().empty());
    EXPECT_EQ(edit.Run(), 1);
    EXPECT_EQ(
        Rows(QStringLiteral("SELECT LUK_NrUser, LUK_NrStichwort FROM Tbl_LnkUserStichwort ORDER BY LUK_Nr")),
        QStringLiteral("2|2;2|1;1|2"));
    EXPECT_EQ(Value(QStringLiteral("SELECT US_NrContent FROM Tbl_User WHERE US_Nr = 1")), 4);
}

// A link left behind would belong to whichever user got the number next, so both link tables must
// be empty after the deletion.
TEST_F(UserOperationsTest, DeletingAUserTakesItsLinksSoTheNextUserInheritsNothing) {
    Exec(QStringLiteral("INSERT INTO Tbl_LnkUserBild (LUB_NrUser, LUB_NrBild) VALUES (1, 7)"));
    EXPECT_TRUE(COpUserDelete(*m_db).Run(1));
    EXPECT_EQ(Value(QStringLiteral("SELECT COUNT(*) FROM Tbl_User")), 0);
    EXPECT_EQ(Value(QStringLiteral("SELECT COUNT(*) FROM Tbl_LnkUserStichwort")), 0);
    EXPECT_EQ(Value(QStringLiteral("SELECT COUNT(*) FROM Tbl_LnkUserBild")), 0);
    COpUserSave next(*m_db);
    next.SetAccount(QStringLiteral("carl"));
    next.SetPassword(QStringLiteral("12345"));
    next.SetKeywords({2});
    const qint32 nr = next.Run();
    // The user table is empty at this point, where a plain SQLite row number would start again at
    // 1.
    EXPECT_NE(nr, 1) << "numbers of deleted users are not given again";
    EXPECT_EQ(Rows(QStringLiteral("SELECT LUK_NrUser, LUK_NrStichwort FROM Tbl_LnkUserStichwort")),
              QStringLiteral("%1|2").arg(nr));
    // Deleting a user that is already gone returns false.
    EXPECT_FALSE(COpUserDelete(*m_db).Run(1));
}

}  // namespace
}  // namespace zv
