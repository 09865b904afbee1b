/*
 * Checks the editors for the content tree and for merging it with the keyword tree. The tree
 * editor stores each change at once, whereas the merge dialog collects changes and writes both
 * trees on OK. Trees are compared as text, with children in brackets after their parent. The tests
 * compare what the open dialog shows with what a fresh load from the database returns, so an edit
 * that stayed in the widget is noticed.
 */
#include <gtest/gtest.h>

#include <QComboBox>
#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QListWidget>
#include <QRadioButton>
#include <QTest>
#include <QTreeWidget>

#include "CCtrlLoad.h"
#include "CDiaContentMerge.h"
#include "CDiaContentTree.h"
#include "CMyTreeCtrl.h"
#include "CatalogFixture.h"
#include "DialogDriver.h"
#include "DlgCDiaContentMerge.h"
#include "DlgCDiaContentText.h"
#include "DlgCDiaContentTree.h"
#include "KeywordArchive.h"
#include "WinTypes.h"

namespace zv {
namespace {

using test::Click;
using test::ItemWithData;
using test::RunModal;
using test::TreeText;
namespace TreeIds = DlgCDiaContentTree;
namespace M = DlgCDiaContentMerge;

// The tree may still be empty when the dialog opens, so events are processed until the root
// arrives, for at most five seconds. The tree is returned even after a timeout; the failed
// expectation then marks the test.
QTreeWidget* Loaded(CDialogBase& dialog, int treeId) {
    auto* tree = dialog.Item<QTreeWidget>(treeId);
    const QDeadlineTimer deadline(5000);
    while (tree->topLevelItemCount() == 0 && !deadline.hasExpired())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    EXPECT_GT(tree->topLevelItemCount(), 0);
    return tree;
}

// Keywords Baum (1), Haus (2); keyword tree 1 Baum > 2 Haus with picture 1 at node 2; folder 0 holds
// the content tree 1 Natur > 2 Baum (keyword 1), 3 Orte; folder 5 "Reisen" holds 4 Rom.
class ContentTreeTest : public test::CatalogTest {
  protected:
    // The two keyword links match the tree: picture 1 stands at Haus and so belongs to Haus and to
    // its parent Baum.
    void SetUp() override {
        CatalogTest::SetUp();
        AddKeyword(1, "Baum");
        AddKeyword(2, "Haus");
        Exec(
            "INSERT INTO Tbl_KeywordTree (KT_Nr, KT_NrParent, KT_Level, KT_SortID, KT_NrStichwort, KT_Name) "
            "VALUES (1, 0, 1, 1, 1, 'Baum'), (2, 1, 2, 2, 2, 'Haus')");
        AddPicture(1, "A1");
        Exec("INSERT INTO Tbl_LnkBildStichwortTree (LBST_NrBild, LBST_NrContent) VALUES (1, 2)");
        Exec(
            "INSERT INTO Tbl_LnkBildStichwort (LBS_BildNr, LBS_StichwortNr, LBS_Typ) VALUES (1, 1, 1), "
            "(1, 2, 1)");
        // Replaces a folder row that already has number 0 or 5 instead of failing on it.
        Exec("INSERT OR REPLACE INTO Tbl_Folder (FO_Nr, FO_Name) VALUES (0, 'Main'), (5, 'Reisen')");
        Exec(
            "INSERT INTO Tbl_Content (CO_Nr, CO_Level, CO_NrParent, CO_SortID, CO_Name, CO_NrFolder, "
            "CO_NrStichwort) VALUES (1, 1, 0, 1, 'Natur', 0, -1), (2, 2, 1, 2, 'Baum', 0, 1), "
            "(3, 1, 0, 3, 'Orte', 0, -1), (4, 1, 0, 1, 'Rom', 5, -1)");
    }
    // Loads the folder into a separate tree, so the text shows what is stored and not what the
    // dialog's own widget holds.
    QString StoredContent(int folder) {
        QTreeWidget tree;
        CCtrlLoad::FillContentTree(&tree, folder);
        return TreeText(tree);
    }
    QString StoredKeywordTree() {
        QTreeWidget tree;
        CCtrlLoad::FillKeywordTree(&tree);
        return TreeText(tree);
    }
};

TEST_F(ContentTreeTest, InsertReplaceAndDeleteAreWrittenAtOnce) {
    CDiaContentTree editor(m_path);
    editor.SetFolderNr(0);
    RunModal(editor, [&](CDialogBase& d) {
        QTreeWidget* tree = Loaded(d, TreeIds::Tree);
        EXPECT_EQ(TreeText(*tree), "Inhalt[Natur[Baum],Orte]");
        tree->setCurrentItem(ItemWithData(*tree, 3));
        auto* keywords = d.Item<QListWidget>(TreeIds::Keywords);
        keywords->setCurrentRow(1);  // Haus
        Click(d, TreeIds::InsertKeyword);
        tree->setCurrentItem(ItemWithData(*tree, 1));
        // In replace mode the new text takes the place of the marked entry: Natur becomes
        // Pflanzen, and Baum below it is still there to be deleted next.
        d.Item<QRadioButton>(TreeIds::ModeReplace)->setChecked(true);
        test::WhenModal([](CDialogBase& text) {
            text.SetDlgItemText(DlgCDiaContentText::Label, "Pflanzen");
            Click(text, IDOK);
        });
        Click(d, TreeIds::InsertText);
        tree->setCurrentItem(ItemWithData(*tree, 2));
        Click(d, TreeIds::DeleteEntry);  // Yes
        // Escape ends the editor without an OK; the edits must be stored already.
        QTest::keyClick(&d, Qt::Key_Escape);
    });
    EXPECT_EQ(StoredContent(0), "Inhalt[Orte[Haus],Pflanzen]");
    // The sort positions put Pflanzen first, where Natur stood, although the loaded tree above
    // lists Orte before it. Haus keeps its keyword number 2, while the typed text gets -1.
    EXPECT_EQ(Rows("SELECT CO_Name || ':' || CO_Level || ':' || CO_NrStichwort FROM Tbl_Content WHERE "
                   "CO_NrFolder = 0 ORDER BY CO_SortID"),
              "Pflanzen:1:-1;Orte:1:-1;Haus:2:2");
    EXPECT_EQ(TakeBoxes(), QStringList({"Wollen Sie den markierten Eintrag und alle Untereinträge wirklich "
                                        "löschen ?"}));
}

TEST_F(ContentTreeTest, ADropLeftWithEscapeLoadsAsShownAndNoFolderShowsOnlyTheRoot) {
    CDiaContentTree editor(m_path);
    editor.SetFolderNr(0);
    QString shown;
    RunModal(editor, [&](CDialogBase& d) {
        QTreeWidget* tree = Loaded(d, TreeIds::Tree);
        auto* control = qobject_cast<CMyTreeCtrl*>(tree);
        ASSERT_NE(control, nullptr);
        // Carries out a drop without the mouse: the item is moved and the signal that ends a drop
        // is sent by hand. A null result would mean that the move was refused.
        ASSERT_NE(control->MoveItem(ItemWithData(*tree, 1), ItemWithData(*tree, 3)), nullptr);
        emit control->DropDone();
        shown = TreeText(*tree);
        QTest::keyClick(&d, Qt::Key_Escape);
    });
    EXPECT_EQ(shown, "Inhalt[Orte[Natur[Baum]]]");
    EXPECT_EQ(StoredContent(0), shown);

    // No folder number is set on this editor, so just the root is expected.
    CDiaContentTree without(m_path);
    RunModal(without, [&](CDialogBase& d) {
        EXPECT_EQ(TreeText(*Loaded(d, TreeIds::Tree)), "Inhalt");
        QTest::keyClick(&d, Qt::Key_Escape);
    });
}

TEST_F(ContentTreeTest, MergeCopiesBothWaysAndOkWritesBothTrees) {
    CDiaContentMerge merge(m_path);
    RunModal(merge, [&](CDialogBase& d) {
        QTreeWidget* left = Loaded(d, M::KeywordTree);
        QTreeWidget* right = Loaded(d, M::ContentTree);
        EXPECT_EQ(TreeText(*right), "Inhalt[Natur[Baum],Orte]");
        // The content root copies all its entries under the keyword node Haus.
        right->setCurrentItem(right->topLevelItem(0));
        left->setCurrentItem(ItemWithData(*left, 2));
        Click(d, M::CopyLeft);
        // Baum of the keyword tree goes below Orte.
        left->setCurrentItem(ItemWithData(*left, 1));
        right->setCurrentItem(ItemWithData(*right, 3));
        Click(d, M::CopyRight);
        Click(d, IDOK);
    });
    EXPECT_EQ(StoredKeywordTree(), "Inhalt[Baum[Haus[Natur[Baum],Orte]]]");
    // A copied label that names a keyword is a keyword node; others are text nodes.
    EXPECT_EQ(Rows("SELECT KT_Name || ':' || KT_NrStichwort FROM Tbl_KeywordTree WHERE KT_Nr > 2 ORDER BY "
                   "KT_SortID"),
              "Natur:-1;Baum:1;Orte:-1");
    // Baum's branch already contained the entries copied to the left, so they come back below
    // Orte. That makes eight entries: the three old ones and the five copied with Baum.
    EXPECT_EQ(StoredContent(0), "Inhalt[Natur[Baum],Orte[Baum[Haus[Natur[Baum],Orte]]]]");
    // New numbers and sort positions 1, 2, 3...
    EXPECT_EQ(Value("SELECT MIN(CO_Nr) FROM Tbl_Content WHERE CO_NrFolder = 0"), 5);
    EXPECT_EQ(Rows("SELECT CO_SortID FROM Tbl_Content WHERE CO_NrFolder = 0 ORDER BY CO_Nr"),
              "1;2;3;4;5;6;7;8");
    EXPECT_EQ(StoredContent(5), "Inhalt[Rom]");
    // Copying alone derives nothing.
    EXPECT_EQ(Rows("SELECT LBS_StichwortNr FROM Tbl_LnkBildStichwort ORDER BY 1"), "1;2");
}

TEST_F(ContentTreeTest, DeletingAKeywordNodeRemovesItsRowsAndDerivesAgain) {
    CDiaContentMerge merge(m_path);
    RunModal(merge, [&](CDialogBase& d) {
        QTreeWidget* left = Loaded(d, M::KeywordTree);
        left->setCurrentItem(ItemWithData(*left, 2));
        services.messageBoxes.Answer(IDYES);
        Click(d, M::LeftDelete);
        Click(d, IDOK);
    });
    EXPECT_EQ(StoredKeywordTree(), "Inhalt[Baum]");
    EXPECT_EQ(Value("SELECT COUNT(*) FROM Tbl_LnkBildStichwortTree"), 0);
    // Baum's link goes too, although its node stays: the picture belonged to Baum only through its
    // place at Haus.
    EXPECT_EQ(Value("SELECT COUNT(*) FROM Tbl_LnkBildStichwort"), 0);
    ASSERT_EQ(services.messageBoxes.ShownBoxes().size(), 1u);
    EXPECT_NE(services.messageBoxes.ShownBoxes()[0].type & MB_DEFBUTTON2, 0u);  // No preselected
}

TEST_F(ContentTreeTest, AFolderSwitchAnsweredNoDiscardsTheChange) {
    CDiaContentMerge merge(m_path);
    RunModal(merge, [&](CDialogBase& d) {
        QTreeWidget* right = Loaded(d, M::ContentTree);
        right->setCurrentItem(ItemWithData(*right, 3));
        Click(d, M::RightDelete);  // Yes
        auto* folders = d.Item<QComboBox>(M::Folders);
        // The answer to the question about saving the pending deletion, which the folder switch
        // brings up.
        services.messageBoxes.Answer(IDNO);
        folders->setCurrentIndex(folders->findData(5));
        // Setting the index from code does not emit activated, which Qt sends only for a choice by
        // the user, so it is sent by hand.
        emit folders->activated(folders->currentIndex());
        EXPECT_EQ(TreeText(*right), "Inhalt[Rom]");
        folders->setCurrentIndex(folders->findData(0));
        emit folders->activated(folders->currentIndex());
        EXPECT_EQ(TreeText(*right), "Inhalt[Natur[Baum],Orte]");
        Click(d, IDOK);
    });
    // A save would have written new rows numbered from 5, so a maximum of 4 shows that none took
    // place.
    EXPECT_EQ(Value("SELECT MAX(CO_Nr) FROM Tbl_Content"), 4);  // nothing written
    EXPECT_EQ(StoredContent(0), "Inhalt[Natur[Baum],Orte]");
}

TEST_F(ContentTreeTest, MergeCopiesThatWouldLieBelowLevelNineteenAreRefused) {
    // Folder 5: a chain Rom > E2 > ... > E18, so that Rom's deepest entry stands at level 18.
    for (int level = 2; level <= 18; ++level)
        Exec(
            "INSERT INTO Tbl_Content (CO_Nr, CO_Level, CO_NrParent, CO_SortID, CO_Name, CO_NrFolder, "
            "CO_NrStichwort) VALUES (?, ?, ?, ?, ?, 5, -1)",
            {level + 3, level, level + 2, level, QStringLiteral("E%1").arg(level)});
    CDiaContentMerge merge(m_path);
    RunModal(merge, [&](CDialogBase& d) {
        QTreeWidget* left = Loaded(d, M::KeywordTree);
        QTreeWidget* right = Loaded(d, M::ContentTree);
        auto* folders = d.Item<QComboBox>(M::Folders);
        folders->setCurrentIndex(folders->findData(5));
        emit folders->activated(folders->currentIndex());
        // Rom's branch (18 levels) fits under the root's entry Baum (level 1 + 18 = 19)...
        right->setCurrentItem(ItemWithData(*right, 4));
        left->setCurrentItem(ItemWithData(*left, 1));
        Click(d, M::CopyLeft);
        EXPECT_TRUE(TakeBoxes().isEmpty());
        // ...but not under Haus (level 2).
        left->setCurrentItem(ItemWithData(*left, 2));
        // Haus stands at level 2, so the deepest copy would land at 2 + 18 = 20, one level too
        // deep.
        Click(d, M::CopyLeft);
        EXPECT_EQ(TakeBoxes(),
                  QStringList({"Ein Eintrag kann höchstens auf Stufe 19 des Stichwortbaums stehen."}));
        // Below the content tree's deepest entry Haus alone fits; Baum's branch, now holding the chain, does
        // not.
        right->setCurrentItem(ItemWithData(*right, 21));
        left->setCurrentItem(ItemWithData(*left, 2));
        // Entry 21 stands at level 18, so Haus alone lands exactly on the last permitted level,
        // 19.
        Click(d, M::CopyRight);
        EXPECT_TRUE(TakeBoxes().isEmpty());
        left->setCurrentItem(ItemWithData(*left, 1));
        Click(d, M::CopyRight);
        EXPECT_EQ(TakeBoxes().size(), 1);
        // The permitted copies are dropped as well, because Cancel writes nothing.
        Click(d, IDCANCEL);
    });
    EXPECT_EQ(StoredKeywordTree(), "Inhalt[Baum[Haus]]");
}

TEST_F(ContentTreeTest, AnErrorInTheContentSaveLeavesBothTreesAsTheyWere) {
    // The trigger makes every insert into the content table fail, so the save breaks off after
    // changes to the keyword tree are already pending.
    Exec("CREATE TRIGGER refuse BEFORE INSERT ON Tbl_Content BEGIN SELECT RAISE(ABORT, 'refused'); END");
    CDiaContentMerge merge(m_path);
    const int result = RunModal(merge, [&](CDialogBase& d) {
        QTreeWidget* left = Loaded(d, M::KeywordTree);
        QTreeWidget* right = Loaded(d, M::ContentTree);
        left->setCurrentItem(ItemWithData(*left, 2));
        Click(d, M::LeftDelete);  // Yes
        // With the root marked, the entries below it are copied, here Baum. This gives the content
        // tree a change that has to be inserted.
        left->setCurrentItem(left->topLevelItem(0));
        right->setCurrentItem(ItemWithData(*right, 3));
        Click(d, M::CopyRight);
        Click(d, IDOK);  // the error is shown; the dialog stays
        EXPECT_TRUE(d.isVisible());
        Click(d, IDCANCEL);
    });
    EXPECT_EQ(result, IDCANCEL);
    // Haus is still stored although its deletion was confirmed: the failed content save must undo
    // the keyword tree's part too, including the picture link checked last.
    EXPECT_EQ(StoredKeywordTree(), "Inhalt[Baum[Haus]]");
    EXPECT_EQ(Rows("SELECT KT_Level FROM Tbl_KeywordTree ORDER BY KT_Nr"), "1;2");
    EXPECT_EQ(StoredContent(0), "Inhalt[Natur[Baum],Orte]");
    EXPECT_EQ(Value("SELECT COUNT(*) FROM Tbl_LnkBildStichwortTree"), 1);
}

}  // namespace
}  // namespace zv
