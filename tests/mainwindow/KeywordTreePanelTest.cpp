/*
 * Tests the keyword tree of the picture window, from checking entries through the list of checked
 * paths to the links stored in the database. A check lives in the tree first and marks the form as
 * modified; only saving writes the node links and the keywords derived from them. The fixture sets
 * up a small tree with three pictures, and its helpers read the state both from the widgets and
 * from the tables, so that each test can compare the two.
 */
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QGuiApplication>
#include <QImage>
#include <QLineEdit>
#include <QPixmap>
#include <QScreen>
#include <QTest>
#include <QTreeWidget>
#include <memory>
#include <set>

#include "CAppData.h"
#include "CDataKeywordTree.h"
#include "CFormBild.h"
#include "CKeywordTreePanel.h"
#include "CPictureListModel.h"
#include "CPictureListView.h"
#include "CSqliteDatabase.h"
#include "CStringTable.h"
#include "DlgCFormBild.h"
#include "PictureWindowArchive.h"
#include "RecordingHub.h"
#include "ScriptedServices.h"
#include "StringIds.h"
#include "UserMessages.h"
#include "WinTypes.h"

namespace zv {
namespace {

// Natur (keyword 10) > Wald (11) > Baum (text); Stadt (12). Picture 1 at Wald, picture 3 at Stadt.
class KeywordTreePanelTest : public test::PictureWindowTest {
  protected:
    void SetUp() override {
        OpenArchive(QStringLiteral("treepanel"));
        m_db->Exec(QStringLiteral(R"(
INSERT INTO Tbl_Stichwort (ST_Nummer, ST_Name) VALUES (10, 'Natur'), (11, 'Wald'), (12, 'Stadt');
INSERT INTO Tbl_KeywordTree (KT_Nr, KT_NrParent, KT_Level, KT_SortID, KT_Name, KT_NrStichwort) VALUES
  (1, 0, 1, 1, 'Natur', 10), (2, 1, 2, 2, 'Wald', 11), (3, 2, 3, 3, 'Baum', -1), (4, 0, 1, 4, 'Stadt', 12);
INSERT INTO Tbl_Bild (BI_Nr, BI_Nummer) VALUES (1, 'A-1'), (2, 'A-2'), (3, 'A-3');
INSERT INTO Tbl_LnkBildStichwortTree (LBST_NrBild, LBST_NrContent) VALUES (1, 2), (3, 4);
)"));
        // The inserts above write node links only. The keywords derived from them are built here,
        // before the form loads its first picture.
        CDataKeywordTree::RebuildDerivedKeywordLinks(m_db->Path(), nullptr);
        m_form = std::make_unique<CFormBild>(*m_appData);
        m_form->resize(1100, 800);
        m_form->show();
        QApplication::setActiveWindow(m_form.get());
        m_form->UpdateList(0);
    }
    // The form goes first, while the objects it was built on still exist.
    void TearDown() override {
        m_form.reset();
        m_scope.reset();
    }

    QTreeWidget* Tree() const {
        return qobject_cast<QTreeWidget*>(m_form->GetDlgItem(DlgCFormBild::KeywordTree));
    }
    QTreeWidget* List() const {
        return qobject_cast<QTreeWidget*>(m_form->GetDlgItem(DlgCFormBild::TreeKeywordList));
    }
    // Finds an entry by its node number, kept in the user data of column 0. Null means that the
    // tree has no such entry, which the test for deleting relies on.
    QTreeWidgetItem* Entry(int node) const {
        for (QTreeWidgetItemIterator it(Tree()); *it; ++it)
            if ((*it)->data(0, Qt::UserRole).toInt() == node) return *it;
        return nullptr;
    }
    // Reads the checks shown in the tree, saved or not; NodeLinks gives the stored ones.
    std::set<int> Checked() const {
        std::set<int> nodes;
        for (QTreeWidgetItemIterator it(Tree()); *it; ++it)
            if ((*it)->checkState(0) == Qt::Checked) nodes.insert((*it)->data(0, Qt::UserRole).toInt());
        return nodes;
    }
    QStringList ListRows() const {
        QStringList rows;
        for (int i = 0; i < List()->topLevelItemCount(); ++i) rows << List()->topLevelItem(i)->text(0);
        return rows;
    }
    std::set<int> Links(const QString& sql) const {
        CSqliteStatement select = m_db->Prepare(sql);
        std::set<int> values;
        while (select.Step()) values.insert(select.ColumnInt(0));
        return values;
    }
    // The nodes assigned to the picture itself, as last saved.
    std::set<int> NodeLinks(int picture) const {
        return Links(
            QStringLiteral("SELECT LBST_NrContent FROM Tbl_LnkBildStichwortTree WHERE LBST_NrBild = %1")
                .arg(picture));
    }
    // The keywords that follow from the nodes: rows with LBS_Typ 1 only, so keywords stored with
    // another type do not count.
    std::set<int> DerivedKeywords(int picture) const {
        return Links(
            QStringLiteral("SELECT LBS_StichwortNr FROM Tbl_LnkBildStichwort WHERE LBS_BildNr = %1 AND "
                           "LBS_Typ = 1")
                .arg(picture));
    }
    void Click(int id) { qobject_cast<QAbstractButton*>(m_form->GetDlgItem(id))->click(); }
    // The ASSERT leaves only this helper when the move fails; the calling test goes on with the
    // failure recorded.
    void Show(int picture) {
        m_form->SelectPicture(picture);
        ASSERT_EQ(m_form->GetCurrentPicture(), picture);
    }
    // Space on the entry: the user's own toggle.
    void PressSpaceOn(int node) {
        // The key acts on the current entry, so focus and current entry are set before it is sent.
        Tree()->setFocus();
        Tree()->setCurrentItem(Entry(node));
        QTest::keyClick(Tree(), Qt::Key_Space);
    }

    // Declared before the form, so that the services and the hub outlive it.
    test::CScriptedServices m_services;
    test::CRecordingHub m_hub;
    std::unique_ptr<CFormBild> m_form;
};

TEST_F(KeywordTreePanelTest, LoadsAndSavesAPicturesNodesWithTheirKeywords) {
    Show(1);
    EXPECT_EQ(Checked(), std::set<int>{2});
    EXPECT_EQ(ListRows(), QStringList{QStringLiteral("Natur | Wald")});
    EXPECT_FALSE(m_form->IsModified());

    // A click on the label changes nothing; Space on the entry toggles it and counts as a change.
    const QRect label = Tree()->visualItemRect(Entry(4));
    // Clicks near the right end of the entry, away from the check box on its left. visualItemRect
    // gives viewport coordinates, so the click goes to the viewport.
    QTest::mouseClick(Tree()->viewport(), Qt::LeftButton, {}, QPoint(label.right() - 4, label.center().y()));
    EXPECT_EQ(Checked(), std::set<int>{2});
    EXPECT_FALSE(m_form->IsModified());
    PressSpaceOn(4);
    EXPECT_EQ(Checked(), (std::set<int>{2, 4}));
    EXPECT_TRUE(m_form->IsModified());
    // The list follows only when the timer has fired.
    EXPECT_EQ(ListRows().size(), 1);
    // Waits in steps of 10 ms, at most 200 of them or about two seconds, and stops as soon as the
    // second row is there.
    for (int i = 0; i < 200 && ListRows().size() < 2; ++i) QTest::qWait(10);
    EXPECT_EQ(ListRows(), (QStringList{QStringLiteral("Natur | Wald"), QStringLiteral("Stadt")}));

    Click(DlgCFormBild::SaveButton);
    EXPECT_FALSE(m_form->IsModified());
    EXPECT_EQ(NodeLinks(1), (std::set<int>{2, 4}));
    // Node 2 brings its keyword 11 and its parent's keyword 10, node 4 brings 12.
    EXPECT_EQ(DerivedKeywords(1), (std::set<int>{10, 11, 12}));

    // Another picture shows its own nodes only.
    Show(2);
    EXPECT_TRUE(Checked().empty());
    EXPECT_TRUE(ListRows().isEmpty());
}

// A move to another picture repaints the window once: the picture's tree entries, its list of checked
// paths and its keywords must all be in that paint, not an event-loop turn later.
TEST_F(KeywordTreePanelTest, AMoveShowsAllOfThePictureInTheWindowsNextPaint) {
    // Pictures 1 and 2 get different keywords of type 0 and picture 3 none, so a move between any
    // two of them changes the keywords as well as the tree.
    m_db->Exec(
        QStringLiteral("INSERT OR IGNORE INTO Tbl_LnkBildStichwort (LBS_BildNr, LBS_StichwortNr, LBS_Typ) "
                       "VALUES (1, 12, 0), (2, 10, 0), (2, 11, 0);"));
    // The comparison reads the window from the screen, so it has to be exposed there first.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(m_form.get()));
    // Several passes, because work done in one pass can post events for the next.
    const auto settle = [] {
        for (int pass = 0; pass < 10; ++pass) QCoreApplication::processEvents();
    };
    const auto shown = [this] {
        return QGuiApplication::primaryScreen()->grabWindow(m_form->winId()).toImage();
    };
    // Each number differs from the one before it, so every step from the second on is a real move.
    for (const char* number : {"A-1", "A-3", "A-2", "A-3", "A-1", "A-2"}) {
        SCOPED_TRACE(number);
        // Finishes what the move before left waiting, so that the first grab shows the work of
        // this move alone.
        settle();
        m_form->GoToNumber(QString::fromLatin1(number));
        // Paints everything in the window that waits to be painted, without an event loop.
        m_form->GetPictureListCtrl()->viewport()->repaint();
        // Taken before any event is processed. If a part of the window were filled only later, the
        // grab after settle() would differ from this one.
        const QImage painted = shown();
        settle();
        EXPECT_TRUE(shown() == painted);
    }
}

TEST_F(KeywordTreePanelTest, RemovesTheListRowsOwnEntryAndClearsAll) {
    Show(1);
    PressSpaceOn(4);
    // Fills the list at once instead of waiting for its timer: Wald is row 0, Stadt row 1.
    m_form->KeywordTreePanel().RefreshList();
    // The row of Stadt is selected, then the tree's selection moves on to Wald.
    List()->setCurrentItem(List()->topLevelItem(1));
    Tree()->setCurrentItem(Entry(2));
    Click(DlgCFormBild::TreeKeywordListRemove);
    // Stadt has lost its check although Wald was current in the tree: the button goes by the row
    // of the list.
    EXPECT_EQ(Checked(), std::set<int>{2});
    EXPECT_EQ(ListRows(), QStringList{QStringLiteral("Natur | Wald")});

    // Without a row: the message, nothing else.
    List()->clearSelection();
    List()->setCurrentItem(nullptr);
    Click(DlgCFormBild::TreeKeywordListRemove);
    EXPECT_EQ(m_services.messageBoxes.Texts(), QStringList{LoadString(Str::MsgSelectListEntryToDelete)});
    EXPECT_EQ(Checked(), std::set<int>{2});

    Click(DlgCFormBild::SaveButton);
    // Stadt was checked and removed again before saving, so it never reached the table.
    EXPECT_EQ(NodeLinks(1), std::set<int>{2});
    Click(DlgCFormBild::TreeClearMarks);
    EXPECT_TRUE(Checked().empty());
    EXPECT_TRUE(m_form->IsModified());
}

TEST_F(KeywordTreePanelTest, CopiesAndPastesAssignments) {
    Show(1);
    // Pasting is possible only after a picture has been copied.
    EXPECT_FALSE(m_form->GetDlgItem(DlgCFormBild::ButtonEinfuegen)->isEnabled());
    Click(DlgCFormBild::ButtonKopieren);
    EXPECT_EQ(m_form->GetCopySource(), 1);
    EXPECT_TRUE(m_form->GetDlgItem(DlgCFormBild::ButtonEinfuegen)->isEnabled());
    Show(3);
    Click(DlgCFormBild::ButtonEinfuegen);
    // Picture 3 had node 4 and receives node 2 from picture 1; pasting adds and does not replace.
    EXPECT_EQ(Checked(), (std::set<int>{2, 4}));  // its own check stays
    EXPECT_TRUE(m_form->IsModified());
    Click(DlgCFormBild::SaveButton);
    EXPECT_EQ(NodeLinks(3), (std::set<int>{2, 4}));

    // A picture without assignments pastes nothing and changes nothing.
    Show(2);
    Click(DlgCFormBild::ButtonKopieren);
    Show(1);
    Click(DlgCFormBild::ButtonEinfuegen);
    EXPECT_EQ(Checked(), std::set<int>{2});
    EXPECT_FALSE(m_form->IsModified());
}

TEST_F(KeywordTreePanelTest, DeletesEntriesAndSearchesTheirPictures) {
    Show(1);
    // The inserted nodes are numbered from 1, so the entry with number 0 stands for none of them,
    // and the button answers with a message.
    Tree()->setCurrentItem(Entry(0));
    Click(DlgCFormBild::TreeRemoveKeyword);
    EXPECT_EQ(m_services.messageBoxes.Texts(), QStringList{LoadString(Str::MsgTreeEntryNotDeletable)});

    // "H-Suche" on Wald: the pictures that carry Wald and Natur.
    Tree()->setCurrentItem(Entry(2));
    Click(DlgCFormBild::ButtonHSuche);
    // Only picture 1 has both keywords 10 and 11; picture 3 has 12 and picture 2 none.
    EXPECT_EQ(m_form->GetPictureListCtrl()->PictureModel()->RecordNumbers(), std::vector<qint32>{1});
    EXPECT_EQ(m_form->GetCurrentPicture(), 1);

    // Deleting Wald with its subtree asks once, then the derived links follow.
    m_services.messageBoxes.Clear();
    // The answer must be ready before the click, because the question comes up while the click is
    // handled.
    m_services.messageBoxes.Answer(IDYES);
    Tree()->setCurrentItem(Entry(2));
    Click(DlgCFormBild::TreeRemoveKeyword);
    EXPECT_EQ(m_services.messageBoxes.Texts(), QStringList{LoadString(Str::AskDeleteTreeEntryWithSubtree)});
    // Baum (3) lies below Wald (2) and goes with it, from the tree as well as from the table.
    EXPECT_EQ(Entry(2), nullptr);
    EXPECT_EQ(Entry(3), nullptr);
    EXPECT_TRUE(Links(QStringLiteral("SELECT KT_Nr FROM Tbl_KeywordTree WHERE KT_Nr IN (2, 3)")).empty());
    EXPECT_TRUE(NodeLinks(1).empty());
    // Picture 1 had Natur (10) only by way of Wald, so no derived keyword is left once that node
    // is gone.
    EXPECT_TRUE(DerivedKeywords(1).empty());
    EXPECT_TRUE(ListRows().isEmpty());
}

TEST_F(KeywordTreePanelTest, AReloadKeepsTheChecksAndTheList) {
    Show(1);
    m_db->Exec(
        QStringLiteral("INSERT INTO Tbl_KeywordTree (KT_Nr, KT_NrParent, KT_Level, KT_SortID, KT_Name, "
                       "KT_NrStichwort) VALUES "
                       "(5, 0, 1, 5, 'Meer', -1)"));
    // The new node was written straight to the database; this message makes the form read the tree
    // again.
    m_form->OnUserMessage({UM_RELOAD_KEYWORD_TREE, 0, 0});
    ASSERT_NE(Entry(5), nullptr);
    // The picture's checks come back with the reloaded tree.
    EXPECT_EQ(Checked(), std::set<int>{2});
    EXPECT_EQ(ListRows(), QStringList{QStringLiteral("Natur | Wald")});
    Show(3);
    EXPECT_EQ(ListRows(), QStringList{QStringLiteral("Stadt")});

    // Enter in the tree search checks the entry found.
    auto* find = qobject_cast<QLineEdit*>(m_form->GetDlgItem(DlgCFormBild::TreeFindText));
    find->setFocus();
    QTest::keyClicks(find, QStringLiteral("mee"));
    // Typing alone makes the first match current, here "Meer" for "mee" without regard to case,
    // and checks nothing yet.
    EXPECT_EQ(Tree()->currentItem(), Entry(5));
    QTest::keyClick(find, Qt::Key_Return);
    // Node 4 is picture 3's own; Enter added node 5 and emptied the search field.
    EXPECT_EQ(Checked(), (std::set<int>{4, 5}));
    EXPECT_TRUE(find->text().isEmpty());
    EXPECT_TRUE(m_form->IsModified());
}

}  // namespace
}  // namespace zv
