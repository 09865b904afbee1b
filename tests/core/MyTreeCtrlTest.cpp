/*
 * Tests moving branches in a tree by direct calls, by synthetic mouse drags and by scrolling
 * during a drag. A shared fixture builds a small sorted tree and installs a callback that stands
 * for the store: it notes each (item, new parent) pair and returns a result the test can choose. A
 * move first passes the refusal checks, then asks the store, and changes the tree only if the
 * store agrees. The mouse fixture adds events on the viewport, for which the tree must be sized
 * and shown first. The sorted insertion used by the fixture has a test of its own.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QMouseEvent>
#include <QScrollBar>
#include <vector>

#include "CMyTreeCtrl.h"
#include "TreeItemSort.h"

namespace zv {
namespace {

// Inhalt
//   Berge (1)
//     Alpen (2)
//       Eiger (3)
//   Meer (4)
//     Nordsee (5)
class MyTreeCtrlTest : public ::testing::Test {
  protected:
    // Each item's data is the number given in the sketch above, so the stored pairs can be read
    // against it. Expanding everything gives nested items a visible rectangle, which the mouse
    // tests aim at.
    void SetUp() override {
        root = Add(nullptr, QStringLiteral("Inhalt"), 0);
        berge = Add(root, QStringLiteral("Berge"), 1);
        alpen = Add(berge, QStringLiteral("Alpen"), 2);
        eiger = Add(alpen, QStringLiteral("Eiger"), 3);
        meer = Add(root, QStringLiteral("Meer"), 4);
        nordsee = Add(meer, QStringLiteral("Nordsee"), 5);
        tree.expandAll();
        // The call is noted before the result is returned, so a failed attempt is recorded too.
        // Through the captured this, a later change of storeResult takes effect without a new
        // callback.
        tree.SetStoreParent([this](int item, int parent) {
            stored.emplace_back(item, parent);
            return storeResult;
        });
    }

    // A null parent makes a top-level item. The position among the siblings comes from the sorted
    // insertion, not from the order of the calls.
    QTreeWidgetItem* Add(QTreeWidgetItem* parent, const QString& text, int data) {
        QTreeWidgetItem* item = InsertTreeItemSorted(&tree, parent, text);
        SetTreeItemData(item, data);
        return item;
    }

    // Lists the direct children only, in tree order, so that one comparison covers both membership
    // and sorting.
    static QStringList Children(const QTreeWidgetItem* item) {
        QStringList texts;
        for (int i = 0; i < item->childCount(); ++i) texts << item->child(i)->text(0);
        return texts;
    }

    // Searches the whole tree by exact label, so a test can pick up a branch after a move without
    // relying on an older pointer. Returns null if nothing matches, and the first hit if several
    // do.
    QTreeWidgetItem* Find(const QString& text) {
        const auto found = tree.findItems(text, Qt::MatchExactly | Qt::MatchRecursive);
        return found.isEmpty() ? nullptr : found.first();
    }

    CMyTreeCtrl tree;
    QTreeWidgetItem* root = nullptr;
    QTreeWidgetItem* berge = nullptr;
    QTreeWidgetItem* alpen = nullptr;
    QTreeWidgetItem* eiger = nullptr;
    QTreeWidgetItem* meer = nullptr;
    QTreeWidgetItem* nordsee = nullptr;
    // Pairs of item data and new parent data, in the order of the store calls.
    std::vector<std::pair<int, int>> stored;
    // Set to false to play a store that fails.
    bool storeResult = true;
};

TEST_F(MyTreeCtrlTest, RefusedDropsChangeNeitherTreeNorStore) {
    struct Case {
        const char* name;
        QTreeWidgetItem* dragged;
        QTreeWidgetItem* target;
    };
    // Moving a branch below itself would cut it off from the root, and moving it to its present
    // parent would change nothing. These cases are refused before the store is asked, hence the
    // empty list below.
    const Case cases[] = {
        {"onto itself", berge, berge},
        {"onto its descendant", berge, eiger},
        {"onto its parent", alpen, berge},
        {"no target", alpen, nullptr},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(tree.MoveItem(c.dragged, c.target), nullptr) << c.name;
    }
    EXPECT_TRUE(stored.empty());
    EXPECT_EQ(Children(berge), QStringList{QStringLiteral("Alpen")});
}

TEST_F(MyTreeCtrlTest, DropStoresTheNewParentThenMovesTheBranchSorted) {
    // Gives the target two children, so the position matters: Alpen must come first, whereas
    // simple appending would put it last.
    Add(meer, QStringLiteral("Atlantik"), 6);
    QTreeWidgetItem* moved = tree.MoveItem(alpen, meer);
    ASSERT_NE(moved, nullptr);
    // Only the head of the branch is stored, Alpen (2) under Meer (4). Eiger (3) keeps its parent
    // and needs no entry.
    EXPECT_EQ(stored, (std::vector<std::pair<int, int>>{{2, 4}}));
    EXPECT_EQ(Children(meer),
              (QStringList{QStringLiteral("Alpen"), QStringLiteral("Atlantik"), QStringLiteral("Nordsee")}));
    EXPECT_TRUE(Children(berge).isEmpty());
    EXPECT_EQ(TreeItemData(moved), 2);
    ASSERT_EQ(moved->childCount(), 1);
    EXPECT_EQ(TreeItemData(moved->child(0)), 3);
    EXPECT_EQ(moved->child(0)->text(0), QStringLiteral("Eiger"));
}

// The store is asked once, and its refusal must come before any change to the tree, so that both
// stay in step.
TEST_F(MyTreeCtrlTest, FailedStoreLeavesTheTreeAsItWas) {
    storeResult = false;
    EXPECT_EQ(tree.MoveItem(alpen, meer), nullptr);
    EXPECT_EQ(stored.size(), 1u);
    EXPECT_EQ(Children(berge), QStringList{QStringLiteral("Alpen")});
    EXPECT_EQ(Children(meer), QStringList{QStringLiteral("Nordsee")});
}

TEST_F(MyTreeCtrlTest, WithoutStoreTheBranchStillMoves) {
    // An empty callback means that there is nothing to ask; it does not count as a refusal.
    tree.SetStoreParent(nullptr);
    ASSERT_NE(tree.MoveItem(nordsee, eiger), nullptr);
    EXPECT_EQ(Children(Find(QStringLiteral("Eiger"))), QStringList{QStringLiteral("Nordsee")});
}

TEST_F(MyTreeCtrlTest, LongLabelsAreCopiedWhole) {
    // Labels of 200 and 201 characters, differing only in the last one, would expose any
    // shortening on the way, for the head as well as for its child.
    const QString longName(200, QLatin1Char('x'));
    QTreeWidgetItem* item = Add(berge, longName, 7);
    Add(item, longName + QStringLiteral("y"), 8);
    QTreeWidgetItem* moved = tree.MoveItem(item, meer);
    ASSERT_NE(moved, nullptr);
    EXPECT_EQ(moved->text(0), longName);
    EXPECT_EQ(moved->child(0)->text(0), longName + QStringLiteral("y"));
}

TEST(TreeItemSort, IgnoresLetterCaseAndKeepsEqualTextsInArrivalOrder) {
    QTreeWidget tree;
    // A and a count as equal, as do b and B, so arrival decides: A came before a, and b before B.
    // The result is A, a, b, B, c.
    for (const char* text : {"b", "A", "c", "B", "a"}) {
        SetTreeItemData(InsertTreeItemSorted(&tree, nullptr, QString::fromUtf8(text)),
                        tree.topLevelItemCount());
    }
    QStringList order;
    for (int i = 0; i < tree.topLevelItemCount(); ++i) order << tree.topLevelItem(i)->text(0);
    EXPECT_EQ(order, (QStringList{QStringLiteral("A"), QStringLiteral("a"), QStringLiteral("b"),
                                  QStringLiteral("B"), QStringLiteral("c")}));
    // A null item reads as -1, so callers can ask for the data of an absent item.
    EXPECT_EQ(TreeItemData(nullptr), -1);
}

// Adds mouse input to the tree fixture. Positions come from the items' visible rectangles, so each
// test sizes and shows the tree before using it.
class MyTreeCtrlMouseTest : public MyTreeCtrlTest {
  protected:
    // Sends one event to the viewport, where item views receive their mouse input. The button
    // argument is the one that changed, the held argument those still down: a move passes NoButton
    // with the held one, a release the reverse. Without an item the point lies two pixels above
    // the lower edge, which is below the last entry in a tall, short-listed tree.
    void Mouse(QEvent::Type type, QTreeWidgetItem* over, Qt::MouseButton button, Qt::MouseButtons held,
               QPoint offset = {}) {
        const QPoint pos =
            (over ? tree.visualItemRect(over).center() : QPoint(5, tree.viewport()->height() - 2)) + offset;
        QMouseEvent event(type, pos, tree.viewport()->mapToGlobal(pos), button, held, Qt::NoModifier);
        QApplication::sendEvent(tree.viewport(), &event);
    }

    // The first move goes one pixel beyond the start distance, since a shorter one still counts as
    // a click: with a distance of 10 it moves 11. Without a target the second move is left out.
    void Drag(QTreeWidgetItem* from, QTreeWidgetItem* to, Qt::MouseButton button) {
        Mouse(QEvent::MouseButtonPress, from, button, button);
        Mouse(QEvent::MouseMove, from, Qt::NoButton, button,
              QPoint(0, QApplication::startDragDistance() + 1));
        if (to) Mouse(QEvent::MouseMove, to, Qt::NoButton, button);
        Mouse(QEvent::MouseButtonRelease, to, button, Qt::NoButton);
    }
};

TEST_F(MyTreeCtrlMouseTest, DragWithEitherButtonMovesAndReportsDone) {
    tree.resize(300, 400);
    tree.show();
    int done = 0;
    QObject::connect(&tree, &CMyTreeCtrl::DropDone, [&done] { ++done; });
    Drag(nordsee, berge, Qt::LeftButton);
    EXPECT_EQ(stored, (std::vector<std::pair<int, int>>{{5, 1}}));
    EXPECT_EQ(Children(berge), (QStringList{QStringLiteral("Alpen"), QStringLiteral("Nordsee")}));
    EXPECT_EQ(done, 1);
    EXPECT_FALSE(tree.IsDragging());

    // Nordsee is looked up again because it has already been moved once.
    Drag(Find(QStringLiteral("Nordsee")), meer, Qt::RightButton);
    EXPECT_EQ(Children(meer), QStringList{QStringLiteral("Nordsee")});
    EXPECT_EQ(done, 2);
}

TEST_F(MyTreeCtrlMouseTest, DoneIsReportedAlsoWhenNothingMoved) {
    tree.resize(300, 400);
    tree.show();
    int done = 0;
    QObject::connect(&tree, &CMyTreeCtrl::DropDone, [&done] { ++done; });
    Drag(alpen, berge, Qt::LeftButton);  // already its parent
    Drag(alpen, nullptr,
         Qt::LeftButton);  // never over another entry: the dragged one stays the only one seen
    EXPECT_TRUE(stored.empty());
    // The signal reports the end of a drag, not a successful move: two drags without effect still
    // count two.
    EXPECT_EQ(done, 2);
    EXPECT_EQ(Children(berge), QStringList{QStringLiteral("Alpen")});
}

TEST(MyTreeCtrlZones, FarZonesAreBeyondTheScrollMargin) {
    using Z = CMyTreeCtrl::ScrollZone;
    const int top = 100;
    const int bottom = 300;
    const int margin = 16;
    struct Case {
        int y;
        Z zone;
    };
    // Both edges belong to the inside. With a margin of 16, the slow zone below runs from 301 to
    // 316 and the fast one starts at 317; above, 99 to 84 is slow and 83 is fast.
    const Case cases[] = {{200, Z::Inside},   {100, Z::Inside},   {300, Z::Inside},
                          {301, Z::SlowDown}, {316, Z::SlowDown}, {317, Z::FastDown},
                          {99, Z::SlowUp},    {84, Z::SlowUp},    {83, Z::FastUp}};
    for (const Case& c : cases) EXPECT_EQ(CMyTreeCtrl::ZoneFor(c.y, top, bottom, margin), c.zone) << c.y;
}

TEST_F(MyTreeCtrlMouseTest, TicksBelowTheTreeScrollFastFarAwayAndEveryThirdTickNearby) {
    // The entries make the tree far taller than its view, so the scroll bar has room to move. Two
    // digits with a leading zero keep the sorted order equal to the number order.
    for (int i = 0; i < 60; ++i)
        Add(root, QStringLiteral("Eintrag %1").arg(i, 2, 10, QLatin1Char('0')), 100 + i);
    tree.resize(200, 150);
    tree.show();
    tree.scrollToTop();
    // Starts a drag and leaves the button down, because the ticks below are meant to act during a
    // drag.
    Mouse(QEvent::MouseButtonPress, berge, Qt::LeftButton, Qt::LeftButton);
    Mouse(QEvent::MouseMove, berge, Qt::NoButton, Qt::LeftButton,
          QPoint(0, QApplication::startDragDistance() + 1));
    ASSERT_TRUE(tree.IsDragging());
    QScrollBar* bar = tree.verticalScrollBar();
    const QPoint bottomLeft = tree.viewport()->mapToGlobal(tree.viewport()->rect().bottomLeft());

    const int start = bar->value();
    // Two pixels below the edge is the slow zone, where one tick in three scrolls: six ticks give
    // two steps.
    for (int i = 0; i < 6; ++i) tree.AutoScrollTick(bottomLeft + QPoint(0, 2));
    EXPECT_EQ(bar->value() - start, 2 * bar->singleStep());

    const int middle = bar->value();
    // Far below the edge every tick scrolls, so six ticks give six steps.
    for (int i = 0; i < 6; ++i) tree.AutoScrollTick(bottomLeft + QPoint(0, 500));
    EXPECT_EQ(bar->value() - middle, 6 * bar->singleStep());
    ASSERT_NE(tree.DropTarget(), nullptr);
    const QRect area = tree.viewport()->rect();
    // With the pointer outside, the target is the entry at the lower left corner of the view, so
    // it follows the scrolling.
    EXPECT_EQ(tree.DropTarget(), tree.itemAt(QPoint(area.left() + 1, area.bottom() - 1)));

    const int before = bar->value();
    tree.AutoScrollTick(tree.viewport()->mapToGlobal(area.center()));
    EXPECT_EQ(bar->value(), before);
    // Ends the drag started above before the fixture destroys the tree.
    Mouse(QEvent::MouseButtonRelease, nullptr, Qt::LeftButton, Qt::NoButton);
}

}  // namespace
}  // namespace zv
