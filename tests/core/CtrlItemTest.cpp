/*
 * Checks static helpers that find, select and check entries of lists, combo boxes and trees by a
 * number stored with each entry. Small functions and a fixture build widgets whose entries carry
 * such numbers, including duplicates, zero and negative ones. Sets of checked entries pass in and
 * out as text, joined with "#" for lists and "|" for trees. Several tree helpers treat the first
 * root apart from the others, which is why the fixture has two.
 */
#include <gtest/gtest.h>

#include <QComboBox>
#include <QListWidget>
#include <QSignalSpy>
#include <QTreeWidget>

#include "CCtrlItem.h"
#include "CCtrlOptions.h"
#include "TestEnvironment.h"

namespace zv {
namespace {

// Each item is created with the list as parent, which appends it and gives the list ownership.
// Numbers may repeat. Setting a check state, even unchecked, is what makes the box appear.
void FillCheckList(QListWidget& list, std::initializer_list<int> data) {
    for (int d : data) {
        auto* item = new QListWidgetItem(QStringLiteral("Eintrag %1").arg(d), &list);
        item->setData(CCtrlItem::kDataRole, d);
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        item->setCheckState(Qt::Unchecked);
    }
}

// The parent's constructor argument appends the node as last child, so the order of calls in the
// fixture is the order in the tree.
QTreeWidgetItem* Node(QTreeWidgetItem* parent, const QString& text, int data) {
    auto* item = new QTreeWidgetItem(parent, QStringList{text});
    item->setData(0, CCtrlItem::kDataRole, data);
    item->setCheckState(0, Qt::Unchecked);
    return item;
}

// Inhalt(0) > Europa(1) > Bern(2), BERGE(3), Oberland(4) > Tal(5); Inhalt > Ohne(-1);
// a second root Andere(10) > Bernina(11).
class TreeFixture : public ::testing::Test {
  protected:
    void SetUp() override {
        root = new QTreeWidgetItem(QStringList{QStringLiteral("Inhalt")});
        root->setData(0, CCtrlItem::kDataRole, 0);
        root->setCheckState(0, Qt::Unchecked);
        tree.addTopLevelItem(root);
        europa = Node(root, QStringLiteral("Europa"), 1);
        bern = Node(europa, QStringLiteral("Bern"), 2);
        berge = Node(europa, QStringLiteral("BERGE"), 3);
        oberland = Node(europa, QStringLiteral("Oberland"), 4);
        tal = Node(oberland, QStringLiteral("Tal"), 5);
        ohne = Node(root, QStringLiteral("Ohne"), -1);
        other = new QTreeWidgetItem(QStringList{QStringLiteral("Andere")});
        other->setData(0, CCtrlItem::kDataRole, 10);
        other->setCheckState(0, Qt::Unchecked);
        tree.addTopLevelItem(other);
        bernina = Node(other, QStringLiteral("Bernina"), 11);
    }

    QTreeWidget tree;
    // Pointers into the tree, which owns the items; they are valid as long as it lives and are set
    // anew for each test by SetUp.
    QTreeWidgetItem *root, *europa, *bern, *berge, *oberland, *tal, *ohne, *other, *bernina;
};

TEST(CtrlItem, CheckListIdListsWithAndWithoutIdZero) {
    struct Case {
        QString ids;
        QString byCheckListData;  // what is checked after SetCheckListData
        QString byCheckedIds;     // after SetCheckedIds
    };
    // The two pairs of functions differ over id 0: "0#5" checks just 5 in one and both in the
    // other. A part that is empty or no number reads as 0, so "#3" gives "0#3" there, but a
    // separator at the end adds no part. Ids without an entry, such as 99 or -3, are passed over.
    const Case cases[] = {
        {"0#5", "5", "0#5"},   {"3#7#12", "3#7#12", "3#7#12"},
        {"", "", ""},          {"3#", "3", "3"},
        {"#3", "3", "0#3"},    {"x#7", "7", "0#7"},
        {"-3#12", "12", "12"}, {"99", "", ""},
    };
    for (const Case& c : cases) {
        QListWidget list;
        FillCheckList(list, {0, 3, 5, 7, 12});
        list.item(1)->setCheckState(Qt::Checked);  // earlier checks are replaced
        CCtrlItem::SetCheckListData(&list, c.ids);
        EXPECT_EQ(CCtrlItem::GetCheckListData(&list), c.byCheckListData) << c.ids.toStdString();
        // Works on the list as the call above left it, so this function too has to replace earlier
        // checks.
        CCtrlOptions::SetCheckedIds(&list, c.ids);
        EXPECT_EQ(CCtrlOptions::GetCheckedIds(&list), c.byCheckedIds) << c.ids.toStdString();
    }
}

TEST(CtrlItem, CheckListQueries) {
    QListWidget list;
    FillCheckList(list, {3, 7, 7});
    EXPECT_EQ(CCtrlItem::GetCheckListData(&list), QString());
    list.item(2)->setCheckState(Qt::Checked);
    // Two entries carry 7, and the unchecked one at row 1 is found before the checked one at row
    // 2. The list of checked data below goes through all rows and does report 7.
    EXPECT_FALSE(CCtrlItem::IsCheckListDataChecked(&list, 7));  // the first entry carrying 7 decides
    EXPECT_FALSE(CCtrlItem::IsCheckListDataChecked(&list, 99));
    EXPECT_TRUE(CCtrlItem::IsCheckListItemChecked(&list, 2));
    // Row 3 is one past the end and counts as unchecked.
    EXPECT_FALSE(CCtrlItem::IsCheckListItemChecked(&list, 3));
    EXPECT_EQ(CCtrlItem::GetCheckListData(&list), QStringLiteral("7"));
    EXPECT_TRUE(CCtrlItem::ListBoxHasData(&list, 3));
    EXPECT_FALSE(CCtrlItem::ListBoxHasData(&list, 4));
}

TEST(CtrlItem, SelectByDataFallsBackToTheFirstEntry) {
    QComboBox combo;
    EXPECT_EQ(CCtrlItem::GetComboSelectedData(&combo), -1);
    // With no entries there is no first one to fall back to, so the index stays at -1.
    CCtrlItem::SelectComboByData(&combo, 5);
    EXPECT_EQ(combo.currentIndex(), -1);
    combo.addItem(QStringLiteral("a"), 4);
    combo.addItem(QStringLiteral("b"), 5);
    CCtrlItem::SelectComboByData(&combo, 5);
    EXPECT_EQ(CCtrlItem::GetComboSelectedData(&combo), 5);
    // An unknown number selects entry 0 and does not keep the earlier selection of 5.
    CCtrlItem::SelectComboByData(&combo, 99);
    EXPECT_EQ(combo.currentIndex(), 0);

    QWidget dialog;
    auto* byId = new QComboBox(&dialog);
    // The lookup by id searches for a child whose object name is the number in decimal. An unknown
    // id or a null dialog gives -1 when reading.
    byId->setObjectName(QStringLiteral("1234"));
    byId->addItem(QStringLiteral("x"), 8);
    byId->addItem(QStringLiteral("y"), 9);
    CCtrlItem::SelectComboByDataById(&dialog, 1234, 9);
    EXPECT_EQ(CCtrlItem::GetComboSelectedDataById(&dialog, 1234), 9);
    EXPECT_EQ(CCtrlItem::GetComboSelectedDataById(&dialog, 999), -1);
    EXPECT_EQ(CCtrlItem::GetComboSelectedDataById(nullptr, 1234), -1);

    QListWidget list;
    CCtrlItem::SelectListBoxByData(&list, 1);
    EXPECT_EQ(CCtrlItem::GetListBoxSelectedData(&list), -1);
    FillCheckList(list, {4, 5});
    CCtrlItem::SelectListBoxByData(&list, 5);
    EXPECT_EQ(CCtrlItem::GetListBoxSelectedData(&list), 5);
    CCtrlItem::SelectListBoxByData(&list, 99);
    EXPECT_EQ(CCtrlItem::GetListBoxSelectedData(&list), 4);
}

TEST(CtrlItem, ListViewSelectionAddsRowsWithoutFocus) {
    QTreeWidget list;
    // Several rows have to be selected at once, which a tree widget does not allow by default.
    list.setSelectionMode(QAbstractItemView::ExtendedSelection);
    for (int d : {10, 20, 10, 30}) {
        auto* row = new QTreeWidgetItem(QStringList{QString::number(d)});
        row->setData(0, CCtrlItem::kDataRole, d);
        list.addTopLevelItem(row);
    }
    EXPECT_EQ(CCtrlItem::GetListCtrlSelectedIndex(&list), -1);
    EXPECT_EQ(CCtrlItem::GetListCtrlSelectedData(&list), -1);
    CCtrlItem::SelectListCtrlItem(&list, 3);
    // NoUpdate moves the focus mark without touching the selection, so the two can be told apart
    // below.
    list.setCurrentItem(list.topLevelItem(3), 0, QItemSelectionModel::NoUpdate);
    // Rows 0 and 2 carry 10. The returned 4 equals the number of rows, not that of the matches.
    EXPECT_EQ(CCtrlItem::SelectListCtrlByData(&list, 10), 4);
    EXPECT_TRUE(list.topLevelItem(0)->isSelected());
    EXPECT_TRUE(list.topLevelItem(2)->isSelected());
    EXPECT_TRUE(list.topLevelItem(3)->isSelected());  // not deselected first
    // With rows 0, 2 and 3 selected, the topmost one is reported, not the one selected first.
    EXPECT_EQ(CCtrlItem::GetListCtrlSelectedIndex(&list), 0);
    EXPECT_EQ(CCtrlItem::GetListCtrlSelectedData(&list), 10);
    CCtrlItem::SelectListCtrlItem(&list, 3);
    EXPECT_EQ(list.currentItem(), nullptr);  // the focus mark is cleared
    // Indexes before the first and after the last row do nothing; the three rows selected earlier
    // remain.
    CCtrlItem::SelectListCtrlItem(&list, -1);
    CCtrlItem::SelectListCtrlItem(&list, 4);
    EXPECT_EQ(list.selectedItems().size(), 3);
}

TEST_F(TreeFixture, LevelsAndTreeOrder) {
    EXPECT_EQ(CCtrlItem::GetTreeItemLevel(root), 0);
    EXPECT_EQ(CCtrlItem::GetTreeItemLevel(tal), 3);
    EXPECT_EQ(CCtrlItem::GetTreeItemLevel(nullptr), 0);
    QStringList order;
    // The walk visits a node, then its children, then the next sibling, and goes on from the first
    // root's subtree to the second root. A null pointer ends it.
    for (QTreeWidgetItem* i = root; i; i = CCtrlItem::NextInTreeOrder(&tree, i)) order << i->text(0);
    EXPECT_EQ(order.join(','), QStringLiteral("Inhalt,Europa,Bern,BERGE,Oberland,Tal,Ohne,Andere,Bernina"));
}

TEST_F(TreeFixture, FindByTextMatchesPrefixesAndContinues) {
    QStringList found;
    // Passing the last hit continues the search behind it, until null ends the loop. Case is
    // ignored and the text must stand at the start: "BERGE" matches, "Oberland" does not. Each hit
    // also becomes the current item.
    for (QTreeWidgetItem* i = CCtrlItem::FindTreeItemByText(&tree, QStringLiteral("ber"), nullptr); i;
         i = CCtrlItem::FindTreeItemByText(&tree, QStringLiteral("ber"), i)) {
        found << i->text(0);
        EXPECT_EQ(tree.currentItem(), i);
    }
    EXPECT_EQ(found, (QStringList{"Bern", "BERGE", "Bernina"}));
    EXPECT_EQ(CCtrlItem::FindTreeItemByText(&tree, QString(), nullptr), nullptr);
    EXPECT_EQ(CCtrlItem::FindTreeItemByText(&tree, QStringLiteral("inhalt"), nullptr),
              nullptr);  // the root is skipped
}

TEST_F(TreeFixture, CheckedDataAddsChecksAndMarksParents) {
    CCtrlItem::SetTreeCheckImages(&tree, QIcon(), QIcon());
    CCtrlItem::SetTreeCheckedData(&tree, QStringLiteral("5"));
    // Adds to the 5 checked by the call before instead of replacing it. Of these parts 2 alone
    // shows in the result.
    CCtrlItem::SetTreeCheckedData(&tree, QStringLiteral("2||-1|11"));  // 11 lies under another root
    EXPECT_EQ(CCtrlItem::GetTreeCheckedData(&tree), QStringLiteral("2|5"));
    // Last is meant in tree order: Tal comes after Bern although its number was set in the earlier
    // call.
    EXPECT_EQ(tree.currentItem(), tal);  // the last checked entry stays selected
    // Image 1 marks checked entries and also the parents above them: Europa and Oberland are not
    // reported as checked but lead to Bern and Tal.
    for (QTreeWidgetItem* i : {root, europa, bern, oberland, tal})
        EXPECT_EQ(CCtrlItem::GetTreeItemImage(i), 1) << i->text(0).toStdString();
    for (QTreeWidgetItem* i : {berge, ohne})
        EXPECT_EQ(CCtrlItem::GetTreeItemImage(i), 0) << i->text(0).toStdString();

    // Reading covers all roots, so 11 now appears, whereas setting it by number above had no
    // effect under the second root. Ohne is checked too, but its -1 keeps it out.
    ohne->setCheckState(0, Qt::Checked);
    bernina->setCheckState(0, Qt::Checked);
    EXPECT_EQ(CCtrlItem::GetTreeCheckedData(&tree), QStringLiteral("2|5|11"));  // negative data left out

    CCtrlItem::ClearTreeChecks(&tree);
    EXPECT_EQ(CCtrlItem::GetTreeCheckedData(&tree),
              QStringLiteral("11"));  // only the first root's subtree is cleared
    EXPECT_EQ(CCtrlItem::GetTreeItemImage(europa), 0);
    tal->setCheckState(0, Qt::Checked);
    // The box was ticked directly on the item, so the images are worked out again here from the
    // check states, up to the parents.
    CCtrlItem::RefreshTreeCheckImages(&tree);
    EXPECT_EQ(CCtrlItem::GetTreeItemImage(oberland), 1);
    EXPECT_EQ(CCtrlItem::GetTreeItemImage(bern), 0);
}

TEST_F(TreeFixture, NextCheckedNeverReturnsTheFirstRoot) {
    root->setCheckState(0, Qt::Checked);
    // The first root is checked, yet the search starts behind it and finds nothing.
    EXPECT_EQ(CCtrlItem::GetNextCheckedTreeItem(&tree, nullptr, false), nullptr);
    bernina->setCheckState(0, Qt::Checked);
    EXPECT_EQ(CCtrlItem::GetNextCheckedTreeItem(&tree, nullptr, false), bernina);
    EXPECT_EQ(tree.currentItem(), nullptr);
    // The third argument decides whether the hit also becomes the current item; the same search
    // with false left the current item empty.
    EXPECT_EQ(CCtrlItem::GetNextCheckedTreeItem(&tree, nullptr, true), bernina);
    EXPECT_EQ(tree.currentItem(), bernina);
    EXPECT_EQ(CCtrlItem::GetNextCheckedTreeItem(&tree, bernina, false), nullptr);
}

TEST_F(TreeFixture, SelectByDataAndFillListWithPaths) {
    CCtrlItem::SelectTreeItemByData(&tree, 4);
    EXPECT_EQ(tree.currentItem(), oberland);
    EXPECT_TRUE(oberland->isExpanded());
    // A number that is not found leaves the current item where it was, with no fallback to a first
    // entry as in the lists.
    CCtrlItem::SelectTreeItemByData(&tree, 11);  // not in the first root's subtree
    EXPECT_EQ(tree.currentItem(), oberland);

    for (QTreeWidgetItem* i : {europa, tal, ohne, bernina}) i->setCheckState(0, Qt::Checked);
    QTreeWidget list;
    // An old row that must be gone afterwards, which shows that filling replaces the content.
    list.addTopLevelItem(new QTreeWidgetItem(QStringList{QStringLiteral("alt")}));
    CCtrlItem::FillListCtrlWithCheckedTreeItems(&tree, &list);
    QStringList rows;
    for (int i = 0; i < list.topLevelItemCount(); ++i) {
        rows << QStringLiteral("%1=%2")
                    .arg(list.topLevelItem(i)->text(0))
                    .arg(CCtrlItem::ItemData(list.topLevelItem(i)));
    }
    // Each row holds the path to the checked entry, joined with " | ", and the entry's own number.
    // The first root's name is left out of the path while that of the second is kept, and Ohne
    // with -1 gets no row.
    EXPECT_EQ(rows, (QStringList{"Europa=1", "Europa | Oberland | Tal=5", "Andere | Bernina=11"}));

    // Nothing checked empties the list once; an empty list that stays empty is not touched.
    for (QTreeWidgetItem* i : {europa, tal, ohne, bernina}) i->setCheckState(0, Qt::Unchecked);
    EXPECT_TRUE(CCtrlItem::FillListCtrlWithCheckedTreeItems(&tree, &list));
    EXPECT_EQ(list.topLevelItemCount(), 0);
    // Clearing a tree widget resets its model, so a count of zero proves that the second call did
    // not clear the empty list again. The return value tells whether the list was changed.
    QSignalSpy resets(list.model(), &QAbstractItemModel::modelReset);
    EXPECT_FALSE(CCtrlItem::FillListCtrlWithCheckedTreeItems(&tree, &list));
    EXPECT_EQ(resets.count(), 0);
    tal->setCheckState(0, Qt::Checked);
    EXPECT_TRUE(CCtrlItem::FillListCtrlWithCheckedTreeItems(&tree, &list));
    ASSERT_EQ(list.topLevelItemCount(), 1);
    EXPECT_EQ(list.topLevelItem(0)->text(0), QStringLiteral("Europa | Oberland | Tal"));
}

}  // namespace
}  // namespace zv
