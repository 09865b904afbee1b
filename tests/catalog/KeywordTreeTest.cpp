/*
 * Checks how the stored keyword tree is loaded, extended and renumbered, and how pictures get
 * linked to its entries. Rows go into a CKeywordArchive, LoadTree builds a QTreeWidget from them,
 * and the outcome is compared as TreeText or as stored rows written as strings. The item data ties
 * both sides together: it holds the entry number, with 0 for the root "Inhalt". An insert works
 * below the current item, while adding and removing picture links go by the check marks, so a test
 * sets these first.
 */
#include <gtest/gtest.h>

#include <QTreeWidget>

#include "CConnectionRegistry.h"
#include "CCtrlItem.h"
#include "CCtrlLoad.h"
#include "CDataKeywordTree.h"
#include "CRecKeywordTree.h"
#include "KeywordArchive.h"

namespace zv {
namespace {

using test::CKeywordArchive;
using test::ItemWithData;
using test::TreeText;

// The fields stand in the order in which AddNode takes them. A keyword of -1 marks a plain text
// entry, and name is only borrowed, so its text must outlive the row.
struct Row {
    int nr, parent, level, sort, keyword;
    const char* name;
};

// A chain of n entries N1 > N2 > ... (levels 1 to n) and the text the tree shows for it.
std::vector<Row> Chain(int n, QString& shown) {
    // Static because the returned rows point into these byte arrays. The next call clears them, so
    // rows from an earlier call must not be used after it.
    static std::vector<QByteArray> names;
    names.clear();
    std::vector<Row> rows;
    for (int i = 1; i <= n; ++i) names.push_back(QByteArray("N") + QByteArray::number(i));
    // The sort value is one ahead of the number because position 1 belongs to the root: N1 gets
    // sort 2, N2 gets sort 3.
    for (int i = 1; i <= n; ++i) rows.push_back({i, i - 1, i, i + 1, -1, names[i - 1].constData()});
    shown.clear();
    // Builds the text from the innermost entry outwards. For n = 3 it goes "N3", "N2[N3]",
    // "N1[N2[N3]]", and the root is put around it at the end.
    for (int i = n; i >= 1; --i)
        shown = QStringLiteral("N%1").arg(i) + (shown.isEmpty() ? "" : "[" + shown + "]");
    shown = "Inhalt[" + shown + "]";
    return rows;
}

TEST(KeywordTreeLoad, ShowsTheStoredRowsByTheOneLoadingRule) {
    QString chain20;
    std::vector<Row> deep = Chain(20, chain20);
    // Sorted last and with level 0, this row must leave no trace, so the expected text stays that
    // of the 20 entries alone.
    deep.push_back({30, 0, 0, 99, -1, "Level null"});
    struct Case {
        const char* name;
        std::vector<Row> rows;
        QString shown;
    } cases[] = {
        {"empty table", {}, "Inhalt"},
        {"level 4 without a level 3 is skipped",
         {{1, 0, 1, 2, -1, "A"}, {2, 1, 2, 3, -1, "B"}, {3, 2, 4, 4, -1, "D"}},
         "Inhalt[A[B]]"},
        {"level 4 attaches to the last level 3",
         {{1, 0, 1, 2, -1, "A"},
          {2, 1, 2, 3, -1, "B"},
          {3, 2, 3, 4, -1, "C"},
          {4, 1, 2, 5, -1, "B2"},
          {5, 3, 4, 6, -1, "D"}},
         "Inhalt[A[B[C[D]],B2]]"},
        {"siblings sorted by label",
         {{1, 0, 1, 2, -1, "Zebra"}, {2, 0, 1, 3, -1, "Affe"}},
         "Inhalt[Affe,Zebra]"},
        {"levels 19 and 20 shown, 0 skipped", deep, chain20},
        {"keyword node shows the keyword's name", {{1, 0, 1, 2, 3, "Alt"}}, "Inhalt[Baum]"},
        {"vanished keyword", {{1, 0, 1, 2, 7, "Alt"}}, "Inhalt[Unbekannt]"},
        {"text node stored with keyword 0", {{1, 0, 1, 2, 0, "Region"}}, "Inhalt[Region]"},
    };
    // In the case with D after B2, D has level 4 and still lands under C: a later level 2 entry
    // does not make the loader forget the last level 3.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CKeywordArchive archive;
        // Only keyword 3 exists. A row with keyword 3 therefore shows "Baum" instead of its stored
        // "Alt", keyword 7 finds nothing, and 0 counts as no keyword, so the row keeps its own
        // text.
        archive.AddKeyword(3, QStringLiteral("Baum"));
        for (const Row& r : c.rows)
            archive.AddNode(r.nr, r.parent, r.level, r.sort, r.keyword, QString::fromUtf8(r.name));
        QTreeWidget loaded;
        // An old top-level entry proves that loading replaces the content; otherwise "alt" would
        // turn up in the compared text.
        loaded.addTopLevelItem(new QTreeWidgetItem(QStringList{QStringLiteral("alt")}));
        CDataKeywordTree::LoadTree(&loaded, archive.Path(), nullptr);
        EXPECT_EQ(TreeText(loaded), c.shown);
        EXPECT_TRUE(loaded.topLevelItem(0)->isExpanded());
        EXPECT_EQ(CCtrlItem::ItemData(loaded.topLevelItem(0)), 0);
        // The second way of filling a tree has to give the same text for the same rows, so a
        // change to the loading rule must reach both.
        QTreeWidget filled;
        CCtrlLoad::FillKeywordTree(&filled, archive.Path(), {});
        EXPECT_EQ(TreeText(filled), c.shown);
    }
}

// Scripted answers of the insert's questions.
CDataKeywordTree::CInsertDialogs Answers(std::optional<int> kind,
                                         std::optional<std::pair<qint32, QString>> keyword,
                                         std::optional<QString> text, int* tooDeep = nullptr) {
    // The lambdas copy the answers, so they outlive this call, but tooDeep is copied as a pointer
    // and must stay valid while the dialogs are in use. An empty optional plays a cancelled
    // question; kind 0 leads to the keyword question, kind 1 to the text question.
    return {[=] { return kind; }, [=] { return keyword; }, [=] { return text; },
            [=] {
                if (tooDeep) ++*tooDeep;
            }};
}

TEST(KeywordTreeInsert, TheFirstEntryGetsNumberOneSortTwoLevelOne) {
    CKeywordArchive archive;
    archive.AddKeyword(5, QStringLiteral("Berg"));
    QTreeWidget tree;
    CDataKeywordTree::LoadTree(&tree, archive.Path(), nullptr);
    tree.setCurrentItem(tree.topLevelItem(0));
    ASSERT_TRUE(CDataKeywordTree::InsertNode(&tree, archive.Path(),
                                             Answers(0, std::pair{5, QStringLiteral("Berg")}, {})));
    // A row reads number:parent:level:sort:keyword:label. The root as parent is stored as 0, and
    // sort starts at 2 because the root takes position 1.
    EXPECT_EQ(archive.TreeRows(), QStringList{"1:0:1:2:5:Berg"});
    // The new entry becomes the current one, which is why the next insert lands below Berg without
    // another selection.
    EXPECT_EQ(CCtrlItem::ItemData(tree.currentItem()), 1);

    // A text entry below it: the whole tree is renumbered, the new row has its true level.
    ASSERT_TRUE(CDataKeywordTree::InsertNode(&tree, archive.Path(), Answers(1, {}, QStringLiteral("Alpen"))));
    EXPECT_EQ(archive.TreeRows(), (QStringList{"1:0:1:2:5:Berg", "2:1:2:3:-1:Alpen"}));
    EXPECT_EQ(TreeText(tree), "Inhalt[Berg[Alpen]]");
}

TEST(KeywordTreeInsert, CancelOrNoSelectionOrTooDeepChangesNothing) {
    CKeywordArchive archive;
    QString shown;
    for (const Row& r : Chain(19, shown)) archive.AddNode(r.nr, r.parent, r.level, r.sort, r.keyword, r.name);
    const QStringList before = archive.TreeRows();
    QTreeWidget tree;
    CDataKeywordTree::LoadTree(&tree, archive.Path(), nullptr);
    int tooDeep = 0;
    const auto text = Answers(1, {}, QStringLiteral("X"), &tooDeep);
    EXPECT_FALSE(CDataKeywordTree::InsertNode(&tree, archive.Path(), text));  // nothing selected
    // Entry 19 is on level 19, so a child would be on level 20 and is refused, although the loader
    // would show that level. The count of 1 also shows that the missing selection before it did
    // not raise the depth notice.
    tree.setCurrentItem(ItemWithData(tree, 19));
    EXPECT_FALSE(CDataKeywordTree::InsertNode(&tree, archive.Path(), text));
    EXPECT_EQ(tooDeep, 1);
    tree.setCurrentItem(ItemWithData(tree, 18));
    // The three cancels in turn: at the question for the kind, at the text, and at the keyword.
    EXPECT_FALSE(CDataKeywordTree::InsertNode(&tree, archive.Path(), Answers({}, {}, {})));
    EXPECT_FALSE(CDataKeywordTree::InsertNode(&tree, archive.Path(), Answers(1, {}, {})));
    EXPECT_FALSE(CDataKeywordTree::InsertNode(&tree, archive.Path(), Answers(0, {}, {})));
    EXPECT_EQ(archive.TreeRows(), before);
    EXPECT_TRUE(CDataKeywordTree::InsertNode(&tree, archive.Path(), text));  // level 19 is allowed
    EXPECT_EQ(archive.Text("SELECT KT_Level FROM Tbl_KeywordTree WHERE KT_Nr = 20"), "19");
}

TEST(KeywordTreeRenumber, WritesPreOrderPositionsLabelsAndLevelsButNotParents) {
    CKeywordArchive archive;
    archive.AddKeyword(4, QStringLiteral("Neu"));
    // Stored order and label order are opposed on purpose: Zebra has the lower number but Affe is
    // shown first, so the written sort values reveal which order was used.
    archive.AddNode(1, 0, 1, 9, -1, "Zebra");
    archive.AddNode(2, 0, 1, 8, -1, "Affe");
    archive.AddNode(3, 2, 2, 10, 4, "Alt");
    // Parent 7 does not exist, yet the entry loads under Zebra, because sort 10 follows Zebra's 9
    // and the level is 2. Loading goes by sort and level, not by the parent number.
    archive.Exec("UPDATE Tbl_KeywordTree SET KT_NrParent = 7 WHERE KT_Nr = 3");
    QTreeWidget tree;
    CDataKeywordTree::LoadTree(&tree, archive.Path(), nullptr);
    ASSERT_EQ(TreeText(tree), "Inhalt[Affe,Zebra[Neu]]");
    CRecKeywordTree rs(archive.Path());
    rs.Open();
    int counter = 1;
    // The counter holds the last position given. It starts at 1 for the root, then Affe gets 2,
    // Zebra 3 and Neu 4, so it ends at 4.
    CDataKeywordTree::Renumber(rs, tree.topLevelItem(0), 0, counter);
    rs.Close();
    EXPECT_EQ(counter, 4);
    EXPECT_EQ(archive.TreeRows(), (QStringList{"1:0:1:3:-1:Zebra", "2:0:1:2:-1:Affe", "3:7:2:4:4:Neu"}));
}

// Pictures 1 and 2; keywords 1 A, 2 B, 3 C; nodes 1 A > 2 B > 3 (text) > 4 C, and 5 C at the top.
class PictureNodesTest : public ::testing::Test {
  protected:
    void SetUp() override {
        for (int k : {1, 2, 3}) archive.AddKeyword(k, QString(QChar('A' + k - 1)));
        archive.AddNode(1, 0, 1, 2, 1, "A");
        archive.AddNode(2, 1, 2, 3, 2, "B");
        archive.AddNode(3, 2, 3, 4, -1, "Text");
        archive.AddNode(4, 3, 4, 5, 3, "C");
        archive.AddNode(5, 0, 1, 6, 3, "C");
        archive.AddPicture(1);
        archive.AddPicture(2);
        CDataKeywordTree::LoadTree(&tree, archive.Path(), nullptr);
        // Setting a state on each entry gives it a defined check mark before a test starts.
        for (int node = 1; node <= 5; ++node) ItemWithData(tree, node)->setCheckState(0, Qt::Unchecked);
    }
    // Clears the earlier marks first, so the given entries are the whole choice and not an
    // addition to the last one.
    void Check(std::initializer_list<int> nodes) {
        for (int node = 1; node <= 5; ++node) ItemWithData(tree, node)->setCheckState(0, Qt::Unchecked);
        for (int node : nodes) ItemWithData(tree, node)->setCheckState(0, Qt::Checked);
    }
    CKeywordArchive archive;
    QTreeWidget tree;
};

TEST_F(PictureNodesTest, SaveMakesTheLinksThoseOfTheCheckedEntries) {
    // The last argument is the link type: 0 for a keyword given directly, 1 for one derived from
    // the tree. Clearing picture 1's entries must drop only its type 1 link; picture 2 is there to
    // show that other pictures stay untouched.
    archive.LinkKeyword(1, 2, 0);
    archive.LinkKeyword(1, 3, 1);
    archive.LinkNode(1, 5);
    archive.LinkKeyword(2, 1, 1);
    archive.LinkNode(2, 1);

    auto db = CConnectionRegistry::ForPath(archive.Path());
    CDataKeywordTree::SetPictureNodes(*db, 1, {});
    EXPECT_TRUE(archive.NodeLinks() == QStringList{"2:1"});
    EXPECT_EQ(archive.KeywordLinks(), (QStringList{"1:2:0", "2:1:1"}));

    // An entry that is gone (99) is left out.
    CDataKeywordTree::SetPictureNodes(*db, 1, {4, 99, 2});
    EXPECT_EQ(archive.NodeLinks(), (QStringList{"1:2", "1:4", "2:1"}));
    // The own link to B stays direct; A and C come from the tree.
    EXPECT_EQ(archive.KeywordLinks(), (QStringList{"1:1:1", "1:2:0", "1:3:1", "2:1:1"}));
}

TEST_F(PictureNodesTest, AddAndRemoveChangeOnlyTheCheckedLinks) {
    // Linked without its keywords, so it would show if adding entry 2 again derived A and B after
    // all.
    archive.LinkNode(1, 2);
    Check({2, 5});
    CDataKeywordTree::AddPictureNodeLinks(&tree, archive.Path(), 1);
    // The existing link at B changes nothing, not even its keywords; C's keyword comes with node 5.
    EXPECT_EQ(archive.NodeLinks(), (QStringList{"1:2", "1:5"}));
    EXPECT_EQ(archive.KeywordLinks(), QStringList{"1:3:1"});

    int removed = 0;
    // Entry 4 is checked but not linked, so nothing is removed and the count stays 0; with entry 2
    // added, only that one counts.
    Check({4});
    CDataKeywordTree::RemovePictureNodeLinks(&tree, archive.Path(), 1, removed);
    EXPECT_EQ(removed, 0);
    Check({2, 4});
    CDataKeywordTree::RemovePictureNodeLinks(&tree, archive.Path(), 1, removed);
    EXPECT_EQ(removed, 1);
    EXPECT_EQ(archive.NodeLinks(), QStringList{"1:5"});
    EXPECT_EQ(archive.KeywordLinks(), QStringList{"1:3:1"});  // left to the derivation
}

TEST_F(PictureNodesTest, AddSkipsAKeywordThatIsGone) {
    // Entry 1 still refers to the deleted keyword. The walk up from entry 4 must pass over it and
    // still link B and C.
    archive.Exec("DELETE FROM Tbl_Stichwort WHERE ST_Nummer = 1");
    Check({4});
    CDataKeywordTree::AddPictureNodeLinks(&tree, archive.Path(), 2);
    EXPECT_EQ(archive.NodeLinks(), QStringList{"2:4"});
    EXPECT_EQ(archive.KeywordLinks(), (QStringList{"2:2:1", "2:3:1"}));
}

}  // namespace
}  // namespace zv
