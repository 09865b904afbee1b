/*
 * Exercises a list control built on Qt's tree widget: cell text shortening, column alignment,
 * selection, row swapping and the messages it sends. Fill gives rows known data and texts, so that
 * a test can tell rows apart by index, data or text. The selection test is one long sequence on a
 * single list, so its expectations depend on the calls before them. Notifications are counted in a
 * recording hub that is created ahead of the lists sending them.
 */
#include <gtest/gtest.h>

#include <QContextMenuEvent>
#include <QHeaderView>
#include <QTest>

#include "CCtrlItem.h"
#include "CListCtrlExt.h"
#include "RecordingHub.h"
#include "TestEnvironment.h"
#include "UserMessages.h"

namespace zv {
namespace {

// Rows "r0".."r(n-1)" with the given item data and a second column.
void Fill(CListCtrlExt& list, std::initializer_list<int> data) {
    list.SetColumnCount(2);
    int row = 0;
    for (int d : data) {
        EXPECT_EQ(list.AddItem(row, 0, QStringLiteral("r%1").arg(row), d), row);
        // Column 0 creates the row and returns its index; a further column only fills a cell of
        // that row and returns -1. The 0 passed as data here does not replace the row's own data,
        // which later tests read back.
        EXPECT_EQ(list.AddItem(row, 1, QStringLiteral("c%1").arg(row), 0), -1);
        ++row;
    }
}

TEST(ListCtrlExt, ShorteningKeepsFittingTextsAndCutsWithDots) {
    // A made-up measure keeps the expected cuts independent of the installed fonts.
    const auto measure = [](const QString& t) {
        return static_cast<int>(t.size()) * 10;
    };  // 10 px per character
    struct Case {
        QString text;
        int width;
        QString drawn;
        bool shortened;
    };
    // At 99 px the ten letters need 100, so letters go until "Bildar..." with 9 characters takes
    // 90. Once one letter is left the dots go too: 40 px holds "B...", 30 px "B..". At 5 px not
    // even the letter fits, and the empty result still counts as shortened.
    const Case cases[] = {
        {"Bildarchiv", 100, "Bildarchiv", false},  // fits exactly
        {"Bildarchiv", 99, "Bildar...", true},     // one pixel too wide
        {"Bildarchiv", 40, "B...", true},
        {"Bildarchiv", 30, "B..", true},  // never the first character
        {"Bildarchiv", 10, "B", true},
        {"Bildarchiv", 5, "", true},
        {"", 0, "", false},
    };
    for (const Case& c : cases) {
        // Starting from the opposite value makes the check fail if the function leaves the flag
        // unwritten.
        bool shortened = !c.shortened;
        EXPECT_EQ(CListCtrlExt::ShortenCellText(c.text, c.width, measure, &shortened), c.drawn) << c.width;
        EXPECT_EQ(shortened, c.shortened) << c.width;
    }
    bool shortened = true;
    // The 300 characters need only 3000 of the 100000 px, so the cut to 254 comes from a length
    // limit, which is not reported as shortening.
    EXPECT_EQ(
        CListCtrlExt::ShortenCellText(QString(300, QLatin1Char('x')), 100000, measure, &shortened).size(),
        254);
    EXPECT_FALSE(shortened);
}

TEST(ListCtrlExt, AlignmentsAreKeptForColumnsBelow1000) {
    CListCtrlExt list;
    EXPECT_EQ(list.GetColumnAlign(5), CListCtrlExt::kAlignLeft);
    list.SetColumnAlign(999, CListCtrlExt::kAlignRight);
    list.SetColumnAlign(1000, CListCtrlExt::kAlignCenter);
    EXPECT_EQ(list.GetColumnAlign(999), CListCtrlExt::kAlignRight);
    // The value for column 1000 was dropped, so the default comes back, as for a column that was
    // never set.
    EXPECT_EQ(list.GetColumnAlign(1000), CListCtrlExt::kAlignLeft);
}

TEST(ListCtrlExt, SelectionHelpers) {
    CListCtrlExt list;
    Fill(list, {10, 20, 10, 30});
    EXPECT_EQ(list.GetSelectedItem(), -1);
    EXPECT_EQ(list.GetSelectedItemData(), -1);
    EXPECT_EQ(list.GetLastSelectedItem(), -1);

    EXPECT_EQ(list.SelectItemByData(10, true), 2);  // both rows, the second returned
    EXPECT_TRUE(list.topLevelItem(0)->isSelected());
    EXPECT_TRUE(list.topLevelItem(2)->isSelected());
    EXPECT_EQ(list.GetSelectedItem(), 2);
    EXPECT_EQ(list.GetSelectedItemData(), 10);
    EXPECT_EQ(list.GetPrevSelectedItem(2), 0);
    EXPECT_EQ(list.GetPrevSelectedItem(0), -1);
    // A search without a match leaves the selection alone: rows 0 and 2 stay selected and make up
    // the count of three below.
    EXPECT_EQ(list.SelectItemByData(99, false), -1);

    // With false the row joins the present selection, with true it replaces it.
    list.SelectItem(3, false);
    EXPECT_EQ(list.GetLastSelectedItem(), 3);
    EXPECT_EQ(list.selectedItems().size(), 3);
    list.SelectItem(1, true);
    EXPECT_EQ(list.selectedItems().size(), 1);
    EXPECT_EQ(list.GetSelectedItem(), 1);
    list.SelectItem(7, true);  // outside the list: nothing changes
    EXPECT_EQ(list.GetSelectedItem(), 1);

    // Selected rows without the focused one: no selected item.
    list.SelectItem(0, false);
    list.DeselectItem(0);
    EXPECT_EQ(list.GetSelectedItem(), -1);
    EXPECT_EQ(list.GetLastSelectedItem(), 1);

    // Selecting all also moves the focus to the last row, so GetSelectedItem gives 3.
    EXPECT_EQ(list.SelectAll(), 1);
    EXPECT_EQ(list.selectedItems().size(), 4);
    EXPECT_EQ(list.GetSelectedItem(), 3);

    // The prefix is compared without regard to case, so "C2" finds "c2". An empty prefix finds
    // nothing instead of matching the first row.
    EXPECT_EQ(list.FindItemByPrefix(1, QStringLiteral("C2")), 2);
    EXPECT_EQ(list.FindItemByPrefix(1, QString()), -1);
    EXPECT_EQ(list.FindItemByPrefix(0, QStringLiteral("x")), -1);
    // Row 3 has the focus and holds 30, so this result does not follow the focused row.
    EXPECT_EQ(CCtrlItem::GetListCtrlSelectedData(&list), 10);
}

TEST(ListCtrlExt, SwapItemsExchangesDataTextsAndMarks) {
    CListCtrlExt list;
    Fill(list, {10, 20, 30});
    list.SelectItem(0, true);
    EXPECT_EQ(list.SwapItems(0, 2), 1);
    EXPECT_EQ(list.GetItemData(0), 30);
    EXPECT_EQ(list.GetItemData(2), 10);
    EXPECT_EQ(list.GetItemText(0, 0), QStringLiteral("r2"));
    EXPECT_EQ(list.GetItemText(2, 1), QStringLiteral("c0"));
    EXPECT_FALSE(list.topLevelItem(0)->isSelected());
    EXPECT_EQ(list.GetSelectedItem(), 2);  // the selection moved with the row
    EXPECT_EQ(list.GetItemData(1), 20);
}

TEST(ListCtrlExt, CtrlAAndHeaderRightClickNotifyTheMainFrame) {
    test::CRecordingHub hub;
    CListCtrlExt empty;
    empty.InsertColumn(0, QStringLiteral("Nummer"), CListCtrlExt::kAlignLeft, 80);
    // The list has a column but no rows, and the message is still sent.
    QTest::keyClick(&empty, Qt::Key_A, Qt::ControlModifier);
    EXPECT_EQ(hub.CountOf(UM_PICTURE_SELECTION_CHANGED), 1);

    CListCtrlExt list;
    list.InsertColumn(0, QStringLiteral("Nummer"), CListCtrlExt::kAlignLeft, 80);
    Fill(list, {1, 2});
    QTest::keyClick(&list, Qt::Key_A, Qt::ControlModifier);
    EXPECT_EQ(list.selectedItems().size(), 2);
    EXPECT_EQ(hub.CountOf(UM_PICTURE_SELECTION_CHANGED), 2);
    QTest::keyClick(&list, Qt::Key_A);
    EXPECT_EQ(hub.CountOf(UM_PICTURE_SELECTION_CHANGED), 2);

    EXPECT_EQ(hub.CountOf(UM_LIST_HEADER_RCLICK), 0);
    // A header view is a scroll area, so the event goes to its viewport. It is delivered
    // synchronously, and the count can be read right after.
    QContextMenuEvent click(QContextMenuEvent::Mouse, QPoint(5, 5), list.header()->mapToGlobal(QPoint(5, 5)));
    QCoreApplication::sendEvent(list.header()->viewport(), &click);
    EXPECT_EQ(hub.CountOf(UM_LIST_HEADER_RCLICK), 1);
}

TEST(ListCtrlExt, Screenshot) {
    CListCtrlExt list;
    list.InsertColumn(0, QStringLiteral("Nummer"), CListCtrlExt::kAlignRight, 70);
    list.InsertColumn(1, QStringLiteral("Titel, Objekt"), CListCtrlExt::kAlignLeft, 90);
    list.InsertColumn(2, QStringLiteral("Datum"), CListCtrlExt::kAlignCenter, 80);
    list.SetColumnCount(3);
    const char* rows[][3] = {{"000001", "Matterhorn im Abendlicht", "01.08.2023"},
                             {"000002", "See", "29.02.2024"}};
    for (int r = 0; r < 2; ++r) {
        // Data is the row index plus one, so selecting row 1 must give 2 at the end.
        list.AddItem(r, 0, QString::fromUtf8(rows[r][0]), r + 1);
        for (int c = 1; c < 3; ++c) list.AddItem(r, c, QString::fromUtf8(rows[r][c]), 0);
    }
    list.SelectItem(1, true);
    list.resize(260, 90);
    list.show();
    test::SaveScreenshot(&list, QStringLiteral("CListCtrlExt"));
    EXPECT_EQ(list.GetSelectedItemData(), 2);
}

}  // namespace
}  // namespace zv
