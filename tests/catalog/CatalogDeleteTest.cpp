/*
 * Checks that deleting a keyword tree node, a keyword or an alias takes its link rows along. The
 * node and keyword tests then create a successor that receives the freed number, since a leftover
 * row would silently attach to it. Changes go through the classes under test, and the results are
 * read back from the archive with counts, text queries and row dumps.
 */
#include <gtest/gtest.h>

#include <QTreeWidget>

#include "CAppData.h"
#include "CDataKeywordTree.h"
#include "CDbConnection.h"
#include "COpDbDataAlias.h"
#include "COpDeleteKeyword.h"
#include "CRecStichwort.h"
#include "KeywordArchive.h"

namespace zv {
namespace {

using test::CKeywordArchive;
using test::ItemWithData;

// Keywords 1 A, 2 B; nodes 1 A > 2 B; picture 1 placed at B.
class CascadeTest : public ::testing::Test {
  protected:
    void SetUp() override {
        archive.AddKeyword(1, "A");
        archive.AddKeyword(2, "B");
        archive.AddNode(1, 0, 1, 2, 1, "A");
        archive.AddNode(2, 1, 2, 3, 2, "B");
        archive.AddPicture(1);
        archive.LinkNode(1, 2);
        // Derives the keyword links from the node link just added, so the tests start with links
        // that a deletion has to clear.
        CDataKeywordTree::RebuildDerivedKeywordLinks(archive.Path(), nullptr);
    }
    CKeywordArchive archive;
};

TEST_F(CascadeTest, ANewNodeInTheDeletedNodesNumberHasNoPictures) {
    QTreeWidget tree;
    CDataKeywordTree::LoadTree(&tree, archive.Path(), nullptr);
    tree.setCurrentItem(ItemWithData(tree, 2));
    ASSERT_TRUE(CDataKeywordTree::DeleteSelectedNode(&tree, archive.Path()));
    EXPECT_EQ(archive.NodeLinks(), QStringList{});
    EXPECT_EQ(archive.KeywordLinks(), QStringList{});
    tree.setCurrentItem(ItemWithData(tree, 1));
    // The callbacks stand in for the insert dialogs: one supplies the number 1, another the name
    // "Neu".
    CDataKeywordTree::CInsertDialogs text{
        [] { return std::optional<int>(1); }, {}, [] { return std::optional<QString>("Neu"); }, {}};
    ASSERT_TRUE(CDataKeywordTree::InsertNode(&tree, archive.Path(), text));
    // Node 2 was the highest number, so the new node gets 2 again.
    EXPECT_EQ(archive.Text("SELECT KT_Nr FROM Tbl_KeywordTree WHERE KT_Name = 'Neu'"), "2");
    // A node link left behind for number 2 would turn into a keyword link here, so both lists are
    // checked again after deriving.
    CDataKeywordTree::RebuildDerivedKeywordLinks(archive.Path(), nullptr);
    EXPECT_EQ(archive.NodeLinks(), QStringList{});
    EXPECT_EQ(archive.KeywordLinks(), QStringList{});
}

TEST_F(CascadeTest, ANewKeywordInTheDeletedKeywordsNumberHasNoLinks) {
    archive.LinkKeyword(3, 2, 0);
    archive.AddAlias(7, "Alias");
    // One row for keyword 2 and one for keyword 1 in both link tables: the sum of 2 checked below
    // shows that keyword 1 kept its rows.
    archive.Exec("INSERT INTO Tbl_LnkStichwortAlias (LSA_NrAlias, LSA_NrStichwort) VALUES (7, 2), (7, 1)");
    archive.Exec("INSERT INTO Tbl_LnkUserStichwort (LUK_NrUser, LUK_NrStichwort) VALUES (4, 2), (4, 1)");
    archive.Exec(
        "INSERT INTO Tbl_Content (CO_Level, CO_NrParent, CO_SortID, CO_Name, CO_NrFolder, CO_NrStichwort) "
        "VALUES (1, 0, 1, 'B', 0, 2)");
    COpDeleteKeyword(archive.Path(), 2).Run();
    CRecStichwort keywords(archive.Path());
    keywords.Open();
    // The freed number is handed out again, which is why no link to 2 may survive.
    EXPECT_EQ(keywords.GetNewNr(), 2);
    keywords.Close();
    archive.AddKeyword(2, "Neu");
    EXPECT_EQ(archive.KeywordLinks(), QStringList{"1:1:1"});
    EXPECT_EQ(archive.Count("Tbl_LnkStichwortAlias WHERE LSA_NrStichwort = 2"), 0);
    EXPECT_EQ(archive.Count("Tbl_LnkUserStichwort WHERE LUK_NrStichwort = 2"), 0);
    EXPECT_EQ(archive.Count("Tbl_LnkStichwortAlias") + archive.Count("Tbl_LnkUserStichwort"), 2);
    // Node B stays in the tree as a text node: its keyword number becomes -1, while its name and
    // position are kept.
    EXPECT_EQ(archive.TreeRows(), (QStringList{"1:0:1:2:1:A", "2:1:2:3:-1:B"}));
    EXPECT_EQ(archive.Text("SELECT CO_NrStichwort FROM Tbl_Content"), "-1");
    QTreeWidget tree;
    CDataKeywordTree::LoadTree(&tree, archive.Path(), nullptr);
    EXPECT_EQ(test::TreeText(tree), "Inhalt[A[B]]");
}

TEST_F(CascadeTest, ADeletedAliasTakesItsLinksAlong) {
    archive.AddAlias(7, "Sieben");
    archive.AddAlias(8, "Acht");
    archive.Exec(
        "INSERT INTO Tbl_LnkStichwortAlias (LSA_NrAlias, LSA_NrStichwort) VALUES (7, 1), (7, 2), (8, 1)");
    COpDeleteAlias(archive.Path(), 7).Run();
    EXPECT_EQ(archive.Count("Tbl_LnkStichwortAlias WHERE LSA_NrAlias = 7"), 0);
    EXPECT_EQ(archive.Count("Tbl_Alias"), 1);

    // The alias store's own delete does the same.
    CAppData appData;
    appData.SetDatabasePath(archive.Path());
    CDbConnection connection(appData.GetConnectionString());
    ASSERT_TRUE(connection.Open());
    CDataAliasBase alias;
    // The number alone identifies the row to delete; no name is set.
    alias.SetNr(8);
    COpDbDataAlias().Delete(connection, alias);
    EXPECT_EQ(archive.Count("Tbl_LnkStichwortAlias"), 0);
    EXPECT_EQ(archive.Count("Tbl_Alias"), 0);
}

}  // namespace
}  // namespace zv
