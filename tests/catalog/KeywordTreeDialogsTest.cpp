/*
 * Drives the keyword tree editor, the node chooser, the delete run and the build and reset dialogs
 * on a small stored tree, then compares the widget with the tree and link tables. An open dialog
 * fills its tree only after it has appeared, so tests that work on entries fetch it through
 * LoadedTree. In the editor an insert or replacement is stored at once, while a drop is stored
 * only when the dialog saves. Saving also derives picture-keyword links from the picture-node
 * links, and leaving with Escape does neither.
 */
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QListWidget>
#include <QRadioButton>
#include <QTest>

#include "CCtrlItem.h"
#include "CDataKeywordTree.h"
#include "CDiaDbBuildKeywordTree.h"
#include "CDiaKeywordTree.h"
#include "CDiaKeywordTreeDel.h"
#include "CDiaKeywordTreeSelect.h"
#include "CMyTreeCtrl.h"
#include "CSettingsStore.h"
#include "DialogDriver.h"
#include "DlgCDiaContentText.h"
#include "DlgCDiaDbBuildKeywordTree.h"
#include "DlgCDiaKeywordTree.h"
#include "DlgCDiaKeywordTreeDel.h"
#include "DlgCDiaKeywordTreeSelect.h"
#include "KeywordArchive.h"
#include "ScriptedServices.h"
#include "WinTypes.h"

namespace zv {
namespace {

using test::CKeywordArchive;
using test::Click;
using test::ItemWithData;
using test::RunModal;
using test::TreeText;

// The tree control has the same id in the editor, the chooser and the delete run.
constexpr int kTree = DlgCDiaKeywordTree::Tree;
// If one of the ids changes, the build stops here and no test looks up the wrong control.
static_assert(kTree == DlgCDiaKeywordTreeSelect::Tree && kTree == DlgCDiaKeywordTreeDel::Tree);
const QString kTooDeep = QStringLiteral("Ein Eintrag kann höchstens auf Stufe 19 des Stichwortbaums stehen.");

// Waits until the dialog's tree was filled after it appeared.
QTreeWidget* LoadedTree(CDialogBase& dialog) {
    auto* tree = dialog.Item<QTreeWidget>(kTree);
    // The limit of five seconds keeps a tree that never fills from blocking the test run.
    const QDeadlineTimer deadline(5000);
    // The tree is filled from the event loop, so events must be processed here; merely sleeping
    // would never let the load finish.
    while (tree->topLevelItemCount() == 0 && !deadline.hasExpired())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    // A timeout is reported but does not stop the test, and the empty tree is still returned.
    EXPECT_GT(tree->topLevelItemCount(), 0);
    return tree;
}

// Reads the archive into a fresh widget, so the text shows what was written and not what an open
// editor still displays.
QString StoredTree(const QString& path) {
    QTreeWidget tree;
    CDataKeywordTree::LoadTree(&tree, path, nullptr);
    return TreeText(tree);
}

// Takes a keyword number, not a node number; the two differ as soon as nodes are added or
// replaced.
void SelectKeyword(CDialogBase& d, int keyword) {
    auto* list = d.Item<QListWidget>(DlgCDiaKeywordTree::Keywords);
    for (int i = 0; i < list->count(); ++i)
        if (list->item(i)->data(Qt::UserRole).toInt() == keyword) list->setCurrentRow(i);
}

// Keywords 1 Baum, 2 Haus, 3 Wald; nodes 1 Baum > 2 Haus, 3 Region (text); picture 1 at node 2.
class KeywordTreeEditorTest : public ::testing::Test {
  protected:
    // Sort numbers run through the whole tree from top to bottom, starting at 2: Baum 2, Haus 3,
    // Region 4. The entry "Inhalt" shown above them has no row. Picture 1 hangs at the node of
    // Haus but has no keyword links yet, so any that turn up were derived by the dialog.
    void SetUp() override {
        archive.AddKeyword(1, "Baum");
        archive.AddKeyword(2, "Haus");
        archive.AddKeyword(3, "Wald");
        archive.AddNode(1, 0, 1, 2, 1, "Baum");
        archive.AddNode(2, 1, 2, 3, 2, "Haus");
        archive.AddNode(3, 0, 1, 4, -1, "Region");
        archive.AddPicture(1);
        archive.LinkNode(1, 2);
    }
    test::CScriptedServices services;
    CKeywordArchive archive;
};

TEST_F(KeywordTreeEditorTest, AnInsertLeftWithEscapeLoadsAsItWasShown) {
    QString shown;
    CDiaKeywordTree editor(archive.Path());
    EXPECT_EQ(RunModal(editor,
                       [&](CDialogBase& d) {
                           QTreeWidget* tree = LoadedTree(d);
                           // The new entry becomes a child of the current one, so Wald ends up
                           // below Haus.
                           tree->setCurrentItem(ItemWithData(*tree, 2));
                           SelectKeyword(d, 3);
                           Click(d, DlgCDiaKeywordTree::InsertKeyword);
                           // Taken before Escape, to be compared later with what the archive
                           // holds.
                           shown = TreeText(*tree);
                           QTest::keyClick(&d, Qt::Key_Escape);
                       }),
              IDCANCEL);
    EXPECT_EQ(shown, "Inhalt[Baum[Haus[Wald]],Region]");
    EXPECT_EQ(StoredTree(archive.Path()), shown);
    EXPECT_EQ(archive.Count("Tbl_LnkBildStichwort"), 0);  // no derivation without a save
}

TEST_F(KeywordTreeEditorTest, ReplaceWithTextMakesATextNode) {
    CDiaKeywordTree editor(archive.Path());
    RunModal(editor, [&](CDialogBase& d) {
        QTreeWidget* tree = LoadedTree(d);
        tree->setCurrentItem(ItemWithData(*tree, 1));
        EXPECT_EQ(d.GetDlgItemText(DlgCDiaKeywordTree::NodeType), "Stichwort");
        // The mode decides what the insert button does, so it is set before the click. Otherwise
        // the text would not take the place of Baum.
        d.Item<QRadioButton>(DlgCDiaKeywordTree::ModeReplace)->setChecked(true);
        test::WhenModal([](CDialogBase& text) {
            text.SetDlgItemText(DlgCDiaContentText::Label, "Natur");
            Click(text, IDOK);
        });
        Click(d, DlgCDiaKeywordTree::InsertText);
        EXPECT_EQ(tree->currentItem()->text(0), "Natur");
        EXPECT_EQ(d.GetDlgItemText(DlgCDiaKeywordTree::NodeType), "Text");
        // The entry keeps its number 1 when its content is replaced; only the name and the keyword
        // number change, the latter to -1.
        EXPECT_EQ(d.GetDlgItemText(DlgCDiaKeywordTree::NodeNumber), "1");
        QTest::keyClick(&d, Qt::Key_Escape);
    });
    EXPECT_EQ(archive.Text("SELECT KT_Name || ':' || KT_NrStichwort FROM Tbl_KeywordTree WHERE KT_Nr = 1"),
              "Natur:-1");
}

TEST_F(KeywordTreeEditorTest, TheCloseBoxSavesADropAndEscapeDoesNot) {
    // Escape comes first because it leaves the archive as it was. The other way round, the second
    // pass would start with Haus already moved.
    for (bool closeBox : {false, true}) {
        SCOPED_TRACE(closeBox ? "close box" : "Escape");
        CDiaKeywordTree editor(archive.Path());
        EXPECT_EQ(
            RunModal(
                editor,
                [&](CDialogBase& d) {
                    QTreeWidget* tree = LoadedTree(d);
                    auto* control = qobject_cast<CMyTreeCtrl*>(tree);
                    ASSERT_NE(control, nullptr);
                    // Onto its own child or its current parent: nothing moves.
                    EXPECT_EQ(control->MoveItem(ItemWithData(*tree, 1), ItemWithData(*tree, 2)), nullptr);
                    // Haus is already a child of Baum, so this move is refused just like the one
                    // above, which would put Baum below its own child.
                    EXPECT_EQ(control->MoveItem(ItemWithData(*tree, 2), ItemWithData(*tree, 1)), nullptr);
                    ASSERT_NE(control->MoveItem(ItemWithData(*tree, 2), ItemWithData(*tree, 3)), nullptr);
                    // The move was made by a direct call and not with the mouse, so the test
                    // itself sends the signal that reports a finished drop.
                    emit control->DropDone();
                    if (closeBox)
                        d.close();
                    else
                        QTest::keyClick(&d, Qt::Key_Escape);
                }),
            IDCANCEL);
        // Both ways of closing return IDCANCEL, so only the stored tree tells whether the drop was
        // saved.
        EXPECT_EQ(StoredTree(archive.Path()),
                  closeBox ? "Inhalt[Baum,Region[Haus]]" : "Inhalt[Baum[Haus],Region]");
        // Haus now stands below Region, a text node without a keyword. Picture 1 therefore gets
        // only keyword 2, with type 1 for a derived link.
        EXPECT_EQ(archive.KeywordLinks(), closeBox ? QStringList{"1:2:1"} : QStringList{});
    }
}

TEST_F(KeywordTreeEditorTest, ForcedSaveRewritesEveryRowAndDerives) {
    // Spoils sort numbers and parents but keeps the order and the levels. That is enough to load
    // the tree correctly, since the forced save below restores the right parents.
    archive.Exec("UPDATE Tbl_KeywordTree SET KT_SortID = KT_SortID * 10, KT_NrParent = 9");
    CDiaKeywordTree editor(archive.Path());
    EXPECT_EQ(RunModal(editor,
                       [&](CDialogBase& d) {
                           LoadedTree(d);
                           Click(d, DlgCDiaKeywordTree::SaveAndClose);  // nothing changed: nothing written
                       }),
              IDOK);
    // Row 1 still has sort 2 * 10 = 20 and parent 9, although the dialog returned IDOK.
    EXPECT_EQ(archive.Text("SELECT KT_SortID || ':' || KT_NrParent FROM Tbl_KeywordTree WHERE KT_Nr = 1"),
              "20:9");
    CDiaKeywordTree forced(archive.Path());
    RunModal(forced, [&](CDialogBase& d) {
        LoadedTree(d);
        d.Item<QCheckBox>(DlgCDiaKeywordTree::ForceSave)->setChecked(true);
        Click(d, DlgCDiaKeywordTree::SaveAndClose);
    });
    // The sort numbers 20, 30 and 40 are back to 2, 3 and 4, and the parents follow from the tree
    // as loaded.
    EXPECT_EQ(archive.TreeRows(), (QStringList{"1:0:1:2:1:Baum", "2:1:2:3:2:Haus", "3:0:1:4:-1:Region"}));
    // Picture 1 hangs at Haus and also gets the keyword of the entry above it, Baum.
    EXPECT_EQ(archive.KeywordLinks(), (QStringList{"1:1:1", "1:2:1"}));
}

TEST_F(KeywordTreeEditorTest, EntriesAndDropsBelowLevelNineteenAreRefused) {
    archive.Exec("DELETE FROM Tbl_KeywordTree");
    // Builds one chain: N1 has parent 0 and level 1, N19 has parent 18 and level 19, the deepest
    // level allowed. The sort numbers 2 to 20 stay below those of the two entries added next.
    for (int n = 1; n <= 19; ++n) archive.AddNode(n, n - 1, n, n + 1, -1, QStringLiteral("N%1").arg(n));
    archive.AddNode(20, 0, 1, 30, -1, "Oben");
    archive.AddNode(21, 20, 2, 31, -1, "Unten");
    const QStringList rows = archive.TreeRows();
    CDiaKeywordTree editor(archive.Path());
    RunModal(editor, [&](CDialogBase& d) {
        QTreeWidget* tree = LoadedTree(d);
        tree->setCurrentItem(ItemWithData(*tree, 19));
        SelectKeyword(d, 3);
        // A child of N19 would stand on level 20, so the insert is refused with a message.
        Click(d, DlgCDiaKeywordTree::InsertKeyword);
        auto* control = qobject_cast<CMyTreeCtrl*>(tree);
        // Below N18 the entry Oben would be on level 19, but its child Unten on level 20. The
        // depth of the whole moved subtree counts.
        EXPECT_EQ(control->MoveItem(ItemWithData(*tree, 20), ItemWithData(*tree, 18)), nullptr);
        // Unten alone lands on level 19, which is still allowed.
        EXPECT_NE(control->MoveItem(ItemWithData(*tree, 21), ItemWithData(*tree, 18)), nullptr);
        QTest::keyClick(&d, Qt::Key_Escape);
    });
    EXPECT_EQ(services.messageBoxes.Texts(), (QStringList{kTooDeep, kTooDeep}));
    // The one successful move was never saved, because the editor was left with Escape.
    EXPECT_EQ(archive.TreeRows(), rows);
}

TEST_F(KeywordTreeEditorTest, ChooserRemembersItsNode) {
    CSettingsStore settings;
    // Each call opens a new chooser on the same settings, lets the callback pick an entry and
    // presses OK. If OK is refused the dialog is still open and gets cancelled.
    auto choose = [&](const std::function<void(QTreeWidget*)>& pick) {
        CDiaKeywordTreeSelect chooser(archive.Path(), settings);
        const int result = RunModal(chooser, [&](CDialogBase& d) {
            QTreeWidget* tree = LoadedTree(d);
            pick(tree);
            Click(d, DlgCDiaKeywordTreeSelect::Ok);
            if (d.isVisible()) Click(d, IDCANCEL);
        });
        return std::pair{result, chooser.GetSelectedNode()};
    };
    EXPECT_EQ(choose([](QTreeWidget* tree) {
                  // Nothing has been remembered yet, so no entry is current, and OK must then ask
                  // for one.
                  EXPECT_EQ(tree->currentItem(), nullptr);
                  tree->clearSelection();
              }).first,
              IDCANCEL);
    EXPECT_EQ(services.messageBoxes.Texts(), QStringList{"Mindestens ein Eintrag muss markiert werden !"});
    EXPECT_EQ(choose([](QTreeWidget* tree) { tree->setCurrentItem(ItemWithData(*tree, 2)); }),
              std::pair(int(IDOK), 2));
    // The callback picks nothing: node 2 is already current from the previous choice, and OK
    // returns it again.
    EXPECT_EQ(choose([](QTreeWidget* tree) { EXPECT_EQ(CCtrlItem::ItemData(tree->currentItem()), 2); }),
              std::pair(int(IDOK), 2));
    // The remembered node no longer exists. The chooser then opens without a current entry but
    // with the top entry expanded, and choosing that entry returns 0.
    archive.Exec("DELETE FROM Tbl_KeywordTree WHERE KT_Nr = 2");
    EXPECT_EQ(choose([](QTreeWidget* tree) {
                  EXPECT_EQ(tree->currentItem(), nullptr);
                  EXPECT_TRUE(tree->topLevelItem(0)->isExpanded());
                  tree->setCurrentItem(tree->topLevelItem(0));
              }),
              std::pair(int(IDOK), 0));
}

TEST_F(KeywordTreeEditorTest, DeleteRunProposesUnusedEntriesAndRemovesSubtrees) {
    // Only the picture goes; its link to node 2 stays in the table, so the removal of links can be
    // checked at the end.
    archive.Exec("DELETE FROM Tbl_Bild");
    archive.AddNode(4, 2, 3, 5, 3, "Wald");
    // Wald has sort 5 and belongs below Haus. Region must move from 4 to a higher number, or it
    // would come between the two in the sort order.
    archive.Exec("UPDATE Tbl_KeywordTree SET KT_SortID = 9 WHERE KT_Nr = 3");
    // No pictures: every entry is proposed; No to all keeps them.
    CDiaKeywordTreeDel keep(archive.Path());
    RunModal(keep, [&](CDialogBase& d) {
        // One answer for each of the four entries. Together with the closing message that makes
        // the five texts expected below.
        for (int i = 0; i < 4; ++i) services.messageBoxes.Answer(IDNO);
        Click(d, DlgCDiaKeywordTreeDel::Start);
        Click(d, IDCANCEL);
    });
    QStringList asked = services.messageBoxes.Texts();
    EXPECT_EQ(asked.size(), 5);
    EXPECT_EQ(asked.value(0), "Wollen Sie den Eintrag 'Baum' wirklich aus dem Stichwortbaum löschen?");
    EXPECT_EQ(asked.value(4), "Die Operation wurde erfolgreich abgeschlossen.");
    EXPECT_FALSE(keep.HasDeleted());

    // Yes on the level-1 entry removes exactly its subtree, with its picture links.
    services.messageBoxes.Clear();
    CDiaKeywordTreeDel remove(archive.Path());
    RunModal(remove, [&](CDialogBase& d) {
        services.messageBoxes.Answer(IDYES);
        // Haus and Wald go with Baum without a question of their own, so the second question is
        // about Region, and Cancel ends the run there.
        services.messageBoxes.Answer(IDCANCEL);
        Click(d, DlgCDiaKeywordTreeDel::Start);
        EXPECT_EQ(TreeText(*d.Item<QTreeWidget>(kTree)), "Inhalt[Region]");
        Click(d, IDCANCEL);
    });
    // Cancelling does not undo what was already confirmed: Baum and everything below it stay
    // deleted.
    EXPECT_TRUE(remove.HasDeleted());
    EXPECT_EQ(services.messageBoxes.Texts().value(2), "Die Operation wurde vom Benutzer abgebrochen!");
    EXPECT_EQ(archive.TreeRows(), QStringList{"3:0:1:9:-1:Region"});
    EXPECT_EQ(archive.NodeLinks(), QStringList{});
}

TEST_F(KeywordTreeEditorTest, DeleteRunKeepsEntriesSomePictureCarries) {
    // Picture 2 carries Baum and Haus through direct keyword links and hangs at no node, so such
    // links alone must protect the entries.
    archive.AddPicture(2);
    archive.LinkKeyword(2, 1);
    archive.LinkKeyword(2, 2);
    CDiaKeywordTreeDel run(archive.Path());
    RunModal(run, [&](CDialogBase& d) {
        // With the question switched off, the run would delete unused entries without asking, so
        // no answers are queued.
        d.Item<QCheckBox>(DlgCDiaKeywordTreeDel::AskFirst)->setChecked(false);
        Click(d, DlgCDiaKeywordTreeDel::Start);
        Click(d, IDCANCEL);
    });
    EXPECT_EQ(archive.TreeRows(), (QStringList{"1:0:1:2:1:Baum", "2:1:2:3:2:Haus", "3:0:1:4:-1:Region"}));
}

TEST_F(KeywordTreeEditorTest, BuildAsksFirstAndResetDoesNot) {
    // Removes the link from SetUp, so every node link found later was made by the build.
    archive.Exec("DELETE FROM Tbl_LnkBildStichwortTree");
    archive.LinkKeyword(1, 1);
    archive.LinkKeyword(1, 2);
    CDiaDbBuildKeywordTree build(CDiaDbBuildKeywordTree::EKind::Build, archive.Path());
    RunModal(build, [&](CDialogBase& d) {
        services.messageBoxes.Answer(IDNO);
        Click(d, DlgCDiaDbBuildKeywordTree::Run);
        // Answering No leaves the dialog open and writes nothing, so the same dialog can be run a
        // second time.
        EXPECT_TRUE(d.isVisible());
        EXPECT_EQ(archive.NodeLinks(), QStringList{});
        services.messageBoxes.Answer(IDYES);
        Click(d, DlgCDiaDbBuildKeywordTree::Run);
    });
    EXPECT_EQ(services.messageBoxes.Texts(),
              (QStringList{"Wollen Sie die Stichworte mit dem Stichwortbaum abgleichen lassen?",
                           "Wollen Sie die Stichworte mit dem Stichwortbaum abgleichen lassen?",
                           "Die Operation wurde erfolgreich abgeschlossen."}));
    // Picture 1 has the keywords of Baum and Haus, which form one path in the tree. It is linked
    // only to the deepest node of that path, 2, and not to node 1 as well.
    EXPECT_EQ(archive.NodeLinks(), QStringList{"1:2"});
    services.messageBoxes.Clear();
    CDiaDbBuildKeywordTree reset(CDiaDbBuildKeywordTree::EKind::Reset, archive.Path());
    RunModal(reset, [&](CDialogBase& d) { Click(d, DlgCDiaDbBuildKeywordTree::Run); });
    EXPECT_EQ(services.messageBoxes.Texts(), QStringList{"Die Operation wurde erfolgreich abgeschlossen."});
    EXPECT_EQ(archive.NodeLinks(), QStringList{});
    // The links set directly, with type 0, come through the build and the reset unchanged; only
    // the node links are cleared.
    EXPECT_EQ(archive.KeywordLinks(), (QStringList{"1:1:0", "1:2:0"}));
}

}  // namespace
}  // namespace zv
