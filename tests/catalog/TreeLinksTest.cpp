/*
 * Checks how CDataKeywordTree keeps two link tables in step: node links, which place a picture in
 * the keyword tree, and keyword links, which are own (type 0) or derived (type 1).
 * RebuildDerivedKeywordLinks replaces the derived links with those of each linked node and its
 * ancestors. BuildAndDeriveTreeLinks also places pictures at nodes whose whole path of keywords
 * they hold, and DissolveTreeLinks turns the placements back into own links. Expected links read
 * picture:node and picture:keyword:type.
 */
#include <gtest/gtest.h>

#include <QFile>
#include <QTreeWidget>

#include <sqlite3.h>

#include "CConnectionRegistry.h"
#include "CDataKeywordTree.h"
#include "CDbException.h"
#include "CSqliteDatabase.h"
#include "KeywordArchive.h"
#include "KilledRun.h"

namespace zv {
namespace {

using test::CKeywordArchive;

// Keywords 1 A, 2 B, 3 C and the worked example's tree: keyword node A (1) with keyword nodes B (2) and
// C (3) below it; picture P = 1.
class TreeLinksTest : public ::testing::Test {
  protected:
    void SetUp() override {
        for (int k : {1, 2, 3}) archive.AddKeyword(k, QString(QChar('A' + k - 1)));
        archive.AddNode(1, 0, 1, 2, 1, "A");
        archive.AddNode(2, 1, 2, 3, 2, "B");
        archive.AddNode(3, 1, 2, 4, 3, "C");
        archive.AddPicture(1);
    }
    void Build() { CDataKeywordTree::BuildAndDeriveTreeLinks(archive.Path(), nullptr); }
    CKeywordArchive archive;
};

TEST_F(TreeLinksTest, DerivationGivesEveryPlacedPictureItsPathKeywords) {
    archive.AddKeyword(4, "D");
    // Keyword -1 marks a text node: it lies on the path to D but adds no keyword link.
    archive.AddNode(4, 3, 3, 5, -1, "Text");
    archive.AddNode(5, 4, 4, 6, 4, "D");
    archive.AddPicture(2);
    archive.LinkNode(1, 5);
    archive.LinkNode(2, 2);
    archive.LinkNode(2, 99);       // a node that is gone
    archive.LinkKeyword(1, 3, 0);  // own link: stays direct
    archive.LinkKeyword(2, 3, 1);  // stale derived link
    // Picture 1 walks up from node 5 over D, Text, C and A, and gets 4, 3 and 1, with 3 staying
    // own. Picture 2 gets B and A from node 2; node 99 yields nothing, and the stale link to 3
    // goes.
    CDataKeywordTree::RebuildDerivedKeywordLinks(archive.Path(), nullptr);
    EXPECT_EQ(archive.KeywordLinks(), (QStringList{"1:1:1", "1:3:0", "1:4:1", "2:1:1", "2:2:1"}));
}

TEST_F(TreeLinksTest, DerivationTurnsANodeWhoseKeywordIsGoneIntoATextNode) {
    archive.LinkNode(1, 2);
    archive.Exec("DELETE FROM Tbl_Stichwort WHERE ST_Nummer = 2");
    // Node 2 still names the deleted keyword. It keeps its text and place and gets -1 as keyword,
    // while the walk goes on to A.
    CDataKeywordTree::RebuildDerivedKeywordLinks(archive.Path(), nullptr);
    EXPECT_EQ(archive.KeywordLinks(), QStringList{"1:1:1"});
    EXPECT_EQ(archive.TreeRows(), (QStringList{"1:0:1:2:1:A", "2:1:2:3:-1:B", "3:1:2:4:3:C"}));
}

TEST_F(TreeLinksTest, AnyOtherErrorEndsTheDerivationAndUndoesIt) {
    archive.LinkNode(1, 2);
    archive.LinkKeyword(1, 3, 1);
    // A missing keyword would normally turn node 1 into a text node. The trigger below raises a
    // different error, which must not be taken for that: the tree rows stay, and even the stale
    // link 1:3:1 is back after the rollback.
    archive.Exec("DELETE FROM Tbl_Stichwort WHERE ST_Nummer = 1");
    archive.Exec(
        "CREATE TRIGGER full BEFORE INSERT ON Tbl_LnkBildStichwort BEGIN SELECT RAISE(ABORT, 'disk full'); "
        "END");
    const QStringList rows = archive.TreeRows();
    EXPECT_THROW(CDataKeywordTree::RebuildDerivedKeywordLinks(archive.Path(), nullptr), CDbException);
    EXPECT_EQ(archive.KeywordLinks(), QStringList{"1:3:1"});
    EXPECT_EQ(archive.TreeRows(), rows);
}

TEST_F(TreeLinksTest, TheWorkedExampleAndItsVariant) {
    struct Case {
        const char* name;
        bool linkAtB;
        QStringList nodeLinks;
        QStringList keywordLinks;
    } cases[] = {
        {"with the link at B", true, {"1:2", "1:3"}, {"1:1:1", "1:2:1", "1:3:1"}},
        {"without it", false, {}, {"1:3:0"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        archive.Exec("DELETE FROM Tbl_LnkBildStichwortTree; DELETE FROM Tbl_LnkBildStichwort");
        if (c.linkAtB) archive.LinkNode(1, 2);
        archive.LinkKeyword(1, 3, 0);
        // With the link at B the picture has A through node 2, so its own C completes the path A >
        // C and is placed at node 3. Without that link A is missing, and C stays an own link.
        Build();
        EXPECT_EQ(archive.NodeLinks(), c.nodeLinks);
        EXPECT_EQ(archive.KeywordLinks(), c.keywordLinks);
    }
}

TEST_F(TreeLinksTest, BuildingTwiceEqualsBuildingOnceAndDissolveThenBuildPlacesAgain) {
    archive.AddNode(4, 0, 1, 5, 3, "C");  // C also at the top
    archive.AddNode(5, 0, 1, 6, -1, "Region");
    for (int p = 2; p <= 4; ++p) archive.AddPicture(p);
    archive.LinkKeyword(1, 1);
    archive.LinkKeyword(1, 2);  // complete path A > B
    archive.LinkKeyword(2, 2);  // B without A: stays direct
    archive.LinkKeyword(3, 3);  // C: at the top complete, below A not
    archive.LinkKeyword(4, 1);
    archive.LinkKeyword(4, 3);
    Build();
    const QStringList nodeLinks = archive.NodeLinks();
    const QStringList keywordLinks = archive.KeywordLinks();
    // Only the lowest node of a complete path is linked: picture 1 gets node 2 but not node 1.
    // Picture 3 is placed at the top C yet keeps its own link, because the C below A is
    // incomplete; picture 4 has both places complete, so its link to C turns derived.
    EXPECT_EQ(nodeLinks, (QStringList{"1:2", "3:4", "4:3", "4:4"}));
    EXPECT_EQ(keywordLinks, (QStringList{"1:1:1", "1:2:1", "2:2:0", "3:3:0", "4:1:1", "4:3:1"}));
    Build();
    EXPECT_EQ(archive.NodeLinks(), nodeLinks);
    EXPECT_EQ(archive.KeywordLinks(), keywordLinks);

    // Derived links become own ones instead of being deleted, so the next build finds the same
    // keywords and arrives at the same places.
    CDataKeywordTree::DissolveTreeLinks(archive.Path(), nullptr);
    EXPECT_EQ(archive.NodeLinks(), QStringList{});
    EXPECT_EQ(archive.KeywordLinks(), (QStringList{"1:1:0", "1:2:0", "2:2:0", "3:3:0", "4:1:0", "4:3:0"}));
    Build();
    EXPECT_EQ(archive.NodeLinks(), nodeLinks);
    EXPECT_EQ(archive.KeywordLinks(), keywordLinks);
}

// Every link of the two link tables and the tree's keyword markers, over a new connection to path.
QString LinkState(const QString& path) {
    const CSqliteDatabase db(path);
    // Without coalesce an empty table would make group_concat NULL, and the whole joined text with
    // it. The integrity check is part of the text, so a damaged file also shows as a difference.
    return db
        .QueryValue(QStringLiteral(
            "SELECT (SELECT coalesce(group_concat(l, ' '), '') FROM (SELECT LBS_BildNr || ':' || "
            "LBS_StichwortNr || ':' || "
            "LBS_Typ AS l FROM Tbl_LnkBildStichwort ORDER BY 1)) || ' | ' || "
            "(SELECT coalesce(group_concat(l, ' '), '') FROM (SELECT LBST_NrBild || ':' || LBST_NrContent || "
            "':' || "
            "LBST_State AS l FROM Tbl_LnkBildStichwortTree ORDER BY 1)) || ' | ' || "
            "(SELECT coalesce(group_concat(KT_NrStichwort, ' '), '') FROM Tbl_KeywordTree) || ' | ' || "
            "(SELECT integrity_check FROM pragma_integrity_check)"))
        .toString();
}

// Killed at a row it writes, the build leaves every link as before it or as after it, never in between.
TEST_F(TreeLinksTest, AKilledBuildLeavesTheLinksWhollyBeforeOrAfter) {
    archive.AddNode(4, 0, 1, 5, 3, "C");
    for (int p = 2; p <= 6; ++p) archive.AddPicture(p);
    for (int p = 1; p <= 6; ++p) {
        archive.LinkKeyword(p, 1);
        archive.LinkKeyword(p, p % 2 == 0 ? 2 : 3);
    }
    archive.LinkKeyword(1, 2, 1);  // a stale derived link
    const QString folder = archive.Path() + QStringLiteral("-kill");
    const auto copyOf = [&](const QString& name) {
        const QString copy = folder + name;
        // VACUUM INTO refuses a target that already has content, so a copy left by an earlier run
        // has to go first.
        QFile::remove(copy);
        archive.Exec(QStringLiteral("VACUUM INTO '%1'").arg(copy));
        return copy;
    };
    const QString before = LinkState(copyOf(QStringLiteral("-before.db")));
    const QString built = copyOf(QStringLiteral("-after.db"));
    CDataKeywordTree::BuildAndDeriveTreeLinks(built, nullptr);
    CConnectionRegistry::Close(built);
    const QString after = LinkState(built);
    // If the build changed nothing, the comparisons below would prove nothing.
    ASSERT_NE(before, after);
    int killed = 0;
    // Killed at the 1st, 2nd, 4th, ... row: points in each of its steps.
    for (int stopAt = 1;; stopAt *= 2) {
        SCOPED_TRACE(stopAt);
        const QString copy = copyOf(QStringLiteral("-%1.db").arg(stopAt));
        const bool wasKilled = test::RunKilledAt(stopAt, [&](const test::KillPoint& point) {
            // SQLite keeps an update hook per connection, so it must be set on the one the build
            // writes through. The hook is a plain C function without captures, so point travels as
            // its user data and has to live until the build ends.
            const auto db = CConnectionRegistry::ForPath(copy);
            // Every row the run writes is a point where it may be killed.
            sqlite3_update_hook(
                db->Handle(),
                [](void* point, int, const char*, const char*, sqlite3_int64) {
                    (*static_cast<const test::KillPoint*>(point))();
                },
                const_cast<test::KillPoint*>(&point));
            CDataKeywordTree::BuildAndDeriveTreeLinks(copy, nullptr);
        });
        const QString state = LinkState(copy);
        EXPECT_EQ(state, wasKilled ? before : after);
        // The first run that finishes before its stop ends the doubling. Four killed runs mean
        // stops at rows 1, 2, 4 and 8.
        if (!wasKilled) break;
        ++killed;
    }
    EXPECT_GE(killed, 4);
}

TEST_F(TreeLinksTest, AnEmptyTreeOnlyLosesTheDerivedLinks) {
    archive.Exec("DELETE FROM Tbl_KeywordTree");
    archive.LinkKeyword(1, 1, 0);
    archive.LinkKeyword(1, 2, 1);
    Build();
    EXPECT_EQ(archive.NodeLinks(), QStringList{});
    EXPECT_EQ(archive.KeywordLinks(), QStringList{"1:1:0"});
}

TEST_F(TreeLinksTest, AStoredParentCycleEnds) {
    archive.Exec("UPDATE Tbl_KeywordTree SET KT_NrParent = 3 WHERE KT_Nr = 1");
    // The parents now lead from 1 to 3, from 3 to 2 and from 2 back to 1, so no walk upwards ever
    // meets a top node and it has to end by itself.
    archive.Exec("UPDATE Tbl_KeywordTree SET KT_NrParent = 2 WHERE KT_Nr = 3");
    archive.LinkNode(1, 3);
    CDataKeywordTree::RebuildDerivedKeywordLinks(archive.Path(), nullptr);
    EXPECT_EQ(archive.KeywordLinks(), (QStringList{"1:1:1", "1:2:1", "1:3:1"}));
    Build();
    QTreeWidget tree;
    CDataKeywordTree::LoadTree(&tree, archive.Path(), nullptr);
    // C was given B as its parent above, yet the loaded tree shows B and C side by side under A.
    EXPECT_EQ(test::TreeText(tree), "Inhalt[A[B,C]]");
}

TEST_F(TreeLinksTest, AWalkFollowsNineteenAncestors) {
    archive.Exec("DELETE FROM Tbl_KeywordTree; DELETE FROM Tbl_Stichwort");
    // A chain of 25 nodes, each below the one before. The walk takes node 25 and 19 ancestors,
    // which makes 20 keywords, the lowest being 25 - 19 = 6.
    for (int n = 1; n <= 25; ++n) {
        archive.AddKeyword(n, QStringLiteral("K%1").arg(n));
        archive.AddNode(n, n - 1, n, n + 1, n, QStringLiteral("K%1").arg(n));
    }
    archive.LinkNode(1, 25);
    CDataKeywordTree::RebuildDerivedKeywordLinks(archive.Path(), nullptr);
    EXPECT_EQ(archive.Count("Tbl_LnkBildStichwort"), 20);
    EXPECT_EQ(archive.Text("SELECT MIN(LBS_StichwortNr) FROM Tbl_LnkBildStichwort"), "6");
}

}  // namespace
}  // namespace zv
