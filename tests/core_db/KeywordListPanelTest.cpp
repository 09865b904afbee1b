/*
 * Drives the keyword panel through its real controls: the keywords of a picture, the list of all
 * keywords and the search field. The fixture fills an archive with five keywords and has the panel
 * load them; the tests then type, press keys, load pictures or report changes made elsewhere.
 * Results are read back through the list models, and two tests also look at painting, one at its
 * timing and one at its appearance.
 */
#include <gtest/gtest.h>

#include <QImage>
#include <QLineEdit>
#include <QListView>
#include <QListWidget>
#include <QSignalSpy>
#include <QTest>
#include <memory>
#include <utility>
#include <vector>

#include "ArchiveFixture.h"
#include "CConnectionRegistry.h"
#include "CKeywordListPanel.h"
#include "CSqliteDatabase.h"
#include "ItemDrawingChecks.h"

namespace zv {
namespace {

using Entries = std::vector<std::pair<QString, int>>;

// The panel over its three controls and an archive of five keywords.
class KeywordListPanelTest : public ::testing::Test {
  protected:
    void SetUp() override {
        m_db = CConnectionRegistry::ForPath(test::NewArchive(QStringLiteral("keywords.db")));
        // The rows must be there before FillAll reads them. Their numbers do not follow the
        // alphabet and the letter case is mixed, so a wrong sort order shows up.
        m_db->Exec(
            QStringLiteral("INSERT INTO Tbl_Stichwort (ST_Nummer, ST_Name) VALUES (1, 'Berg'), "
                           "(2, 'alpen'), (3, 'Zug'), (4, 'bergsee'), (5, 'Dach');"));
        m_assigned = new QListWidget(&m_page);
        m_all = new QListView(&m_page);
        m_search = new QLineEdit(&m_page);
        m_panel = std::make_unique<CKeywordListPanel>(m_assigned, m_all, m_search, &m_page);
        m_panel->FillAll(*m_db);
    }

    // Reading through the model lets the list widget and the list view be compared in the same
    // way.
    static Entries Rows(const QAbstractItemModel& model) {
        Entries rows;
        for (int row = 0; row < model.rowCount(); ++row) {
            const QModelIndex index = model.index(row, 0);
            rows.emplace_back(index.data().toString(), index.data(Qt::UserRole).toInt());
        }
        return rows;
    }
    Entries All() const { return Rows(*m_all->model()); }
    Entries Assigned() const { return Rows(*m_assigned->model()); }

    std::shared_ptr<CSqliteDatabase> m_db;
    QWidget m_page;
    QListWidget* m_assigned = nullptr;
    QListView* m_all = nullptr;
    QLineEdit* m_search = nullptr;
    // Declared after m_page and therefore destroyed before it, while the page and its three
    // controls still exist.
    std::unique_ptr<CKeywordListPanel> m_panel;
};

TEST_F(KeywordListPanelTest, TheSearchFieldPicksAndAddsAKeywordOfAll) {
    // The order ignores letter case: "alpen" comes before "Berg", although a capital B has the
    // lower character code.
    EXPECT_EQ(All(), (Entries{{"alpen", 2}, {"Berg", 1}, {"bergsee", 4}, {"Dach", 5}, {"Zug", 3}}));
    QSignalSpy changed(m_panel.get(), &CKeywordListPanel::Changed);
    // "be" fits both Berg and bergsee, and the first in list order is picked. The arrow keys then
    // walk the whole list, not just the matches: Down reaches bergsee, and two steps Up pass Berg
    // and reach alpen.
    m_search->setText(QStringLiteral("be"));
    EXPECT_EQ(m_panel->ShownKeyword(), 1);
    QTest::keyClick(m_search, Qt::Key_Down);
    EXPECT_EQ(m_panel->ShownKeyword(), 4);
    QTest::keyClick(m_search, Qt::Key_Up);
    QTest::keyClick(m_search, Qt::Key_Up);
    EXPECT_EQ(m_panel->ShownKeyword(), 2);
    QTest::keyClick(m_search, Qt::Key_Down);
    // Return assigns the picked keyword, reports one change and clears the search field for the
    // next entry.
    QTest::keyClick(m_search, Qt::Key_Return);
    EXPECT_EQ(Assigned(), (Entries{{"Berg", 1}}));
    EXPECT_EQ(changed.count(), 1);
    EXPECT_TRUE(m_search->text().isEmpty());
    // A text no keyword starts with selects none.
    m_search->setText(QStringLiteral("x"));
    EXPECT_EQ(m_all->selectionModel()->selectedIndexes().size(), 0);
}

// Moving to another picture repaints the window once: its keywords must be in that paint, not an
// event-loop turn later beside the new picture's other fields.
TEST_F(KeywordListPanelTest, APicturesKeywordsAreInTheWindowsNextPaint) {
    // The last row links Berg to picture 11 with type 1. Berg is missing from what is expected for
    // that picture, so only links of type 0 count.
    m_db->Exec(
        QStringLiteral("INSERT INTO Tbl_LnkBildStichwort (LBS_BildNr, LBS_StichwortNr, LBS_Typ) VALUES "
                       "(10, 1, 0), (10, 3, 0), (11, 2, 0), (11, 4, 0), (11, 5, 0), (11, 1, 1);"));
    class PaintCount : public QObject {
      public:
        int paints = 0;
        bool eventFilter(QObject*, QEvent* event) override {
            if (event->type() == QEvent::Paint) ++paints;
            // Returning false passes the event on, so the list still paints while the paints are
            // counted.
            return false;
        }
    } seen;
    m_page.resize(300, 300);
    m_assigned->setGeometry(0, 0, 150, 200);
    m_search->setGeometry(160, 0, 100, 20);
    m_page.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&m_page));
    // Lets the window finish whatever the event loop still holds for it, layouts and their paints.
    const auto settle = [] {
        for (int pass = 0; pass < 5; ++pass) QCoreApplication::processEvents();
    };
    // Picture 10 is loaded first so that each step of the loop is a real change: from 10 to 11, to
    // 12 without keywords, and back to 10.
    m_panel->LoadAssigned(*m_db, 10);
    settle();
    // Item views paint on their viewport, so a filter on the list itself would miss these events.
    // It is installed after settling, so the paints of the first load are not counted.
    m_assigned->viewport()->installEventFilter(&seen);
    for (const auto& [picture, keywords] :
         {std::pair{11, Entries{{"alpen", 2}, {"bergsee", 4}, {"Dach", 5}}}, std::pair{12, Entries{}},
          std::pair{10, Entries{{"Berg", 1}, {"Zug", 3}}}}) {
        seen.paints = 0;
        m_panel->LoadAssigned(*m_db, picture);
        m_search->repaint();  // paints whatever in the window waits to be painted, without an event loop
        // Zero would mean the keywords missed this paint, and more than one that the list was
        // painted needlessly.
        EXPECT_EQ(seen.paints, 1) << "picture " << picture;
        EXPECT_EQ(Assigned(), keywords) << "picture " << picture;
        settle();
    }
}

// Both lists look exactly as Qt's own item drawing shows them: a picture's keywords, the search's pick
// among all keywords, a selected keyword of the picture, and both lists disabled.
TEST_F(KeywordListPanelTest, BothListsLookAsQtDrawsThem) {
    m_db->Exec(
        QStringLiteral("INSERT INTO Tbl_LnkBildStichwort (LBS_BildNr, LBS_StichwortNr, LBS_Typ) VALUES "
                       "(10, 1, 0), (10, 3, 0), (10, 4, 0);"));
    m_page.resize(330, 220);
    m_assigned->setGeometry(0, 0, 150, 200);
    m_all->setGeometry(160, 30, 70, 160);
    m_search->setGeometry(160, 0, 100, 20);
    m_page.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&m_page));
    m_panel->LoadAssigned(*m_db, 10);
    // The same comparison runs for four states, and the trace names the state in which it failed.
    const auto looksAsQtDrawsIt = [&](const char* state) {
        SCOPED_TRACE(state);
        test::ExpectItemsAsQtDrawsThem(m_page, {m_assigned, m_all});
    };
    looksAsQtDrawsIt("loaded");
    // "bergs" fits only bergsee, so the pick lies in the middle of the list of all keywords.
    m_search->setText(QStringLiteral("bergs"));
    looksAsQtDrawsIt("picked by the search");
    // Row 1 is bergsee, as the picture's keywords are sorted as Berg, bergsee, Zug. The list also
    // gets the focus, which can change how a selected item is drawn.
    m_assigned->setCurrentRow(1);
    m_assigned->setFocus();
    looksAsQtDrawsIt("selected");
    m_panel->SetEnabled(false);
    looksAsQtDrawsIt("disabled");
}

TEST_F(KeywordListPanelTest, KeywordsMadeRenamedOrDeletedElsewhereKeepBothListsInOrder) {
    // The last argument decides whether the new keyword is also assigned to the picture: Eis with
    // false appears only among all keywords, Fels with true in both lists.
    m_panel->OnKeywordAdded(QStringLiteral("Eis"), 7, false);
    EXPECT_EQ(All(),
              (Entries{{"alpen", 2}, {"Berg", 1}, {"bergsee", 4}, {"Dach", 5}, {"Eis", 7}, {"Zug", 3}}));
    EXPECT_EQ(m_panel->ShownKeyword(), 7);
    EXPECT_TRUE(Assigned().empty());
    m_panel->OnKeywordAdded(QStringLiteral("Fels"), 8, true);
    EXPECT_EQ(Assigned(), (Entries{{"Fels", 8}}));
    ASSERT_TRUE(m_panel->AddAssigned(QStringLiteral("Berg"), 1));

    // The entry keeps its number 1 but moves to its new place in both lists, before Zug in one and
    // behind Fels in the other.
    m_panel->OnKeywordRenamed(QStringLiteral("Berg"), QStringLiteral("Wand"));
    EXPECT_EQ(
        All(),
        (Entries{
            {"alpen", 2}, {"bergsee", 4}, {"Dach", 5}, {"Eis", 7}, {"Fels", 8}, {"Wand", 1}, {"Zug", 3}}));
    EXPECT_EQ(Assigned(), (Entries{{"Fels", 8}, {"Wand", 1}}));
    // Another letter case is another keyword's name: nothing changes.
    m_panel->OnKeywordRenamed(QStringLiteral("dach"), QStringLiteral("Zinne"));
    EXPECT_EQ(All().size(), 7u);

    // Both keywords were assigned, so removing them must also empty the list of the picture.
    m_panel->OnKeywordRemoved(QStringLiteral("Wand"));
    m_panel->OnKeywordRemoved(QStringLiteral("Fels"));
    EXPECT_EQ(All(), (Entries{{"alpen", 2}, {"bergsee", 4}, {"Dach", 5}, {"Eis", 7}, {"Zug", 3}}));
    EXPECT_TRUE(Assigned().empty());
}

}  // namespace
}  // namespace zv
