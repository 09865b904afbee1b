/*
 * Checks how aliases are assigned to keywords, first on the assignment state alone and then
 * through the two dialogs built on it. One side is the owner, keyword or alias, and the state
 * holds the owner's list of assigned entries. Edits stay pending until the owner changes or OK is
 * pressed, and are then stored only if the save question is answered Yes. The tests read the link
 * table afterwards and compare the boxes and the messages recorded by the hub.
 */
#include <gtest/gtest.h>

#include <QLineEdit>
#include <QListWidget>
#include <QTest>

#include "CDiaAliasStichwort.h"
#include "CDiaStichwortAlias.h"
#include "CKeywordAliasAssignment.h"
#include "CatalogFixture.h"
#include "DialogDriver.h"
#include "DlgCDiaAlias.h"
#include "DlgCDiaAliasStichwort.h"
#include "DlgCDiaStichwortAlias.h"
#include "DlgCDiaStichwortDet.h"
#include "TestEnvironment.h"
#include "UserMessages.h"
#include "WinTypes.h"

namespace zv {
namespace {

using test::Click;
using test::RunModal;
using EOwner = CKeywordAliasAssignment::EOwner;
namespace Ids = DlgCDiaStichwortAlias;

const QString kAsk = QStringLiteral("Sollen die Änderungen gespeichert werden ?");

// Keywords Berg (1), Wald (2); aliases Gipfel (1), Hügel (2), Forst (3); Gipfel belongs to Berg.
class AssignmentTest : public test::CatalogTest {
  protected:
    void SetUp() override {
        CatalogTest::SetUp();
        AddKeyword(1, "Berg");
        AddKeyword(2, "Wald");
        AddAlias(1, "Gipfel");
        AddAlias(2, "Hügel");
        AddAlias(3, "Forst");
        AddAliasLink(1, 1);
    }
    // "keyword:alias" of every link, sorted.
    QString Links() {
        // The keyword comes first whichever side owns the list. Berg with Gipfel and Hügel reads
        // "1:1;1:2".
        return Rows("SELECT LSA_NrStichwort || ':' || LSA_NrAlias FROM Tbl_LnkStichwortAlias ORDER BY 1");
    }
    // Makes the entry with exactly this name current. The name must occur once in the list, so a
    // missing or doubled entry fails here and not at a later step.
    static void Choose(CDialogBase& d, int listId, const QString& name) {
        auto* list = d.Item<QListWidget>(listId);
        const QList<QListWidgetItem*> found = list->findItems(name, Qt::MatchExactly);
        ASSERT_EQ(found.size(), 1) << name.toStdString();
        list->setCurrentItem(found.first());
    }
    static QStringList Entries(CDialogBase& d, int listId) {
        QStringList names;
        auto* list = d.Item<QListWidget>(listId);
        for (int i = 0; i < list->count(); ++i) names << list->item(i)->text();
        return names;
    }
};

TEST_F(AssignmentTest, EditsAreSavedOnAnOwnerChangeOrOkOnlyWhenAnsweredYes) {
    struct Case {
        const char* name;
        bool yes;
        bool byOk;
        const char* links;
    };
    const Case cases[] = {
        {"owner change, Yes", true, false, "1:1;1:2"},
        {"owner change, No", false, false, "1:1"},
        {"OK, Yes", true, true, "1:1;1:2"},
        {"OK, No", false, true, "1:1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Brings the links back to Berg with Gipfel, since the cases answered Yes leave a second
        // link behind.
        Exec("DELETE FROM Tbl_LnkStichwortAlias");
        AddAliasLink(1, 1);
        int asked = 0;
        // Replaces the save question: it counts the calls and gives the case's answer.
        CKeywordAliasAssignment state(m_path, EOwner::Keyword, [&] {
            ++asked;
            return c.yes;
        });
        // Without an owner nothing can be assigned, even though the candidate itself is valid.
        EXPECT_EQ(state.Assign(2, "Hügel"), CKeywordAliasAssignment::EAssign::NoOwner);
        state.ChangeOwner(1);
        // Nothing was pending before the first owner was set, so no question is due.
        EXPECT_EQ(asked, 0);
        ASSERT_EQ(state.Assigned().size(), 1u);
        EXPECT_EQ(state.Assign(2, "Hügel"), CKeywordAliasAssignment::EAssign::Done);
        // The same text in another case is there already.
        EXPECT_EQ(state.Assign(7, "HÜGEL"), CKeywordAliasAssignment::EAssign::AlreadyAssigned);
        // The number -1 with an empty name stands for no marked candidate, which is told apart
        // from a missing owner.
        EXPECT_EQ(state.Assign(-1, ""), CKeywordAliasAssignment::EAssign::NoCandidate);
        if (c.byOk)
            state.SaveAssignments();
        else
            state.ChangeOwner(2);
        EXPECT_EQ(asked, 1);
        // Answering No clears the pending edits as well, so they cannot turn up at the next owner
        // change or OK.
        EXPECT_FALSE(state.IsModified());
        EXPECT_EQ(Links(), c.links);
        state.SaveAssignments();  // nothing pending: no second question
        EXPECT_EQ(asked, 1);
    }
}

TEST_F(AssignmentTest, AliasOwnersListTheirKeywordsAndWriteLinksForThem) {
    CKeywordAliasAssignment state(m_path, EOwner::Alias, [] { return true; });
    state.ChangeOwner(1);
    ASSERT_EQ(state.Assigned().size(), 1u);
    EXPECT_EQ(state.Assigned()[0].name, "Berg");
    state.Assign(2, "Wald");
    // Index 0 is Berg, the entry loaded from the table; Wald, added after it, stays in the list.
    ASSERT_TRUE(state.Remove(0));
    state.ChangeOwner(-1);  // no owner current: the list stays, belonging to none
    EXPECT_EQ(state.Owner(), -1);
    EXPECT_EQ(state.Assigned().size(), 1u);
    // Leaving the alias stored its edits: the link to Berg is gone, and the new row has keyword 2
    // and alias 1.
    EXPECT_EQ(Links(), "2:1");
}

TEST_F(AssignmentTest, CancelAsksNothingAndStoresNothingAndEnterInTheCandidateSearchAssigns) {
    // Cancel comes first because it leaves the links untouched, so the OK pass starts from the
    // same state.
    for (int ending : {IDCANCEL, IDOK}) {
        SCOPED_TRACE(ending == IDOK ? "OK" : "Cancel");
        CDiaStichwortAlias dialog(appData);
        RunModal(dialog, [&](CDialogBase& d) {
            Choose(d, Ids::Keywords, "Berg");
            EXPECT_EQ(Entries(d, Ids::Assigned), QStringList({"Gipfel"}));
            auto* search = d.Item<QLineEdit>(Ids::AliasSearch);
            search->setFocus();
            // "hü" finds Hügel regardless of case, and Return then assigns the entry found.
            search->setText("hü");
            QTest::keyClick(search, Qt::Key_Return);
            EXPECT_EQ(Entries(d, Ids::Assigned), QStringList({"Gipfel", "Hügel"}));
            EXPECT_TRUE(d.isVisible());  // Enter did not end the dialog
            test::SaveScreenshot(&d, QStringLiteral("CDiaStichwortAlias"));
            Click(d, ending);
        });
        EXPECT_EQ(TakeBoxes(), ending == IDOK ? QStringList{kAsk} : QStringList{});
        EXPECT_EQ(Links(), ending == IDOK ? "1:1;1:2" : "1:1");
    }
}

TEST_F(AssignmentTest, ANewKeywordBecomesTheCurrentOwner) {
    CDiaStichwortAlias dialog(appData);
    RunModal(dialog, [&](CDialogBase& d) {
        Choose(d, Ids::Keywords, "Wald");
        Choose(d, Ids::Aliases, "Forst");
        Click(d, Ids::Assign);
        // Prepared before the click on the new button, which returns only after the detail dialog
        // has ended.
        test::WhenModal([](CDialogBase& det) {
            det.SetDlgItemText(DlgCDiaStichwortDet::Name, "Moos");
            Click(det, IDOK);
        });
        services.messageBoxes.Answer(IDYES);  // Wald's edit is saved first
        Click(d, Ids::KeywordNew);
        EXPECT_EQ(d.Item<QListWidget>(Ids::Keywords)->currentItem()->text(), "Moos");
        EXPECT_TRUE(Entries(d, Ids::Assigned).isEmpty());
        Choose(d, Ids::Aliases, "Hügel");
        Click(d, Ids::Assign);
        Click(d, IDOK);
    });
    // Forst went to Wald (2:3) before the owner changed, and Hügel went to the new keyword, which
    // has number 3 (3:2).
    EXPECT_EQ(Links(), "1:1;2:3;3:2");
    EXPECT_EQ(hub.ArgumentsOf(UM_KEYWORD_ADDED_ALL).size(), 1u);
}

TEST_F(AssignmentTest, DeletingTheCurrentKeywordDropsItsPendingEdits) {
    CDiaStichwortAlias dialog(appData);
    RunModal(dialog, [&](CDialogBase& d) {
        Choose(d, Ids::Keywords, "Berg");
        Choose(d, Ids::Aliases, "Forst");
        Click(d, Ids::Assign);
        services.messageBoxes.Answer(IDYES);
        Click(d, Ids::KeywordDelete);
        EXPECT_EQ(d.Item<QListWidget>(Ids::Keywords)->currentItem()->text(), "Wald");
        Click(d, IDOK);
    });
    // The delete question is the only box. Berg's pending link to Forst is dropped without asking
    // whether to save it.
    EXPECT_EQ(TakeBoxes(), QStringList({"Wollen Sie das Stichwort 'Berg' wirklich löschen ?"}));
    // The stored link between Berg and Gipfel is gone too, not just the pending one.
    EXPECT_EQ(Links(), "");
    ASSERT_EQ(hub.sent.size(), 1u);
    // The hub gets a single message that carries the deleted keyword's name and not its number.
    EXPECT_EQ(hub.sent[0].message, UM_KEYWORD_DELETED_ALL);
    EXPECT_EQ(hub.sent[0].wParam.toString(), "Berg");
}

TEST_F(AssignmentTest, MissingSelectionsAreAnsweredPerDialog) {
    namespace A = DlgCDiaAliasStichwort;
    struct Case {
        const char* name;
        bool keywordsOwn;
        int button;
        const char* message;
    };
    const Case cases[] = {
        {"keyword owners, assign without owner", true, Ids::Assign, "Stichworte"},
        {"alias owners, assign without owner", false, A::Assign, "Aliase"},
        {"keyword owners, remove", true, Ids::Unassign, "Zugeordnete Alias"},
        {"alias owners, remove", false, A::Unassign, "Zugeordnete Stichworte"},
        {"keyword owners, delete alias", true, Ids::AliasDelete, "Aliase"},
        {"alias owners, delete alias", false, A::AliasDelete, "Aliase"},
        {"alias owners, edit keyword", false, A::KeywordEdit, "Stichworte"},
    };
    // A new dialog for every case makes sure that no selection is carried over. The test marks
    // nothing, so in the assign cases the box must name the owner's list and not the candidates'
    // list.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::unique_ptr<CDiaKeywordAliasBase> dialog;
        if (c.keywordsOwn)
            dialog = std::make_unique<CDiaStichwortAlias>(appData);
        else
            dialog = std::make_unique<CDiaAliasStichwort>(appData);
        RunModal(*dialog, [&](CDialogBase& d) {
            Click(d, c.button);
            Click(d, IDCANCEL);
        });
        const QStringList boxes = TakeBoxes();
        ASSERT_EQ(boxes.size(), 1);
        // The name is compared with its quotes, so 'Stichworte' does not also match 'Zugeordnete
        // Stichworte'.
        EXPECT_TRUE(boxes[0].contains(QStringLiteral("Liste '%1'").arg(QString::fromUtf8(c.message))))
            << boxes[0].toStdString();
    }
}

TEST_F(AssignmentTest, AnOwnerSearchMatchingNothingLeavesTheListWithoutOwner) {
    CDiaAliasStichwort dialog(appData);
    namespace A = DlgCDiaAliasStichwort;
    RunModal(dialog, [&](CDialogBase& d) {
        // "gi" makes Gipfel the owner, and its keyword Berg appears in the assigned list.
        d.Item<QLineEdit>(A::AliasSearch)->setText("gi");
        EXPECT_EQ(Entries(d, A::Assigned), QStringList({"Berg"}));
        test::SaveScreenshot(&d, QStringLiteral("CDiaAliasStichwort"));
        d.Item<QLineEdit>(A::AliasSearch)->setText("xy");
        // "xy" matches no alias. The list keeps showing Berg but belongs to no owner, so the
        // assignment that follows is refused.
        EXPECT_EQ(Entries(d, A::Assigned), QStringList({"Berg"}));
        Choose(d, A::Keywords, "Wald");
        Click(d, A::Assign);
        EXPECT_EQ(Entries(d, A::Assigned), QStringList({"Berg"}));
        Click(d, IDOK);
    });
    // This one box comes from the refused assignment. OK adds no save question, since nothing was
    // changed.
    EXPECT_EQ(TakeBoxes(),
              QStringList({"Markieren Sie bitte einen Eintrag in der Liste 'Aliase'.\nWiederholen "
                           "Sie anschliessend den Vorgang nochmals."}));
    EXPECT_EQ(Links(), "1:1");
}

TEST_F(AssignmentTest, KeywordChangesInTheAliasOwnedDialogReachTheHubAndTheList) {
    CDiaAliasStichwort dialog(appData);
    namespace A = DlgCDiaAliasStichwort;
    RunModal(dialog, [&](CDialogBase& d) {
        Choose(d, A::Aliases, "Gipfel");
        Choose(d, A::Keywords, "Berg");
        test::WhenModal([](CDialogBase& det) {
            det.SetDlgItemText(DlgCDiaStichwortDet::Name, "Alp");
            Click(det, IDOK);
        });
        Click(d, A::KeywordEdit);
        // Renaming the keyword also renames it in the assigned list, without counting as a change
        // of the assignment.
        EXPECT_EQ(Entries(d, A::Assigned), QStringList({"Alp"}));
        test::WhenModal([](CDialogBase& det) {
            det.SetDlgItemText(DlgCDiaStichwortDet::Name, "Moos");
            Click(det, IDOK);
        });
        Click(d, A::KeywordNew);  // added to the current alias's list as an edit
        EXPECT_EQ(Entries(d, A::Assigned), QStringList({"Alp", "Moos"}));
        Choose(d, A::Keywords, "Alp");
        Click(d, A::KeywordDelete);  // Yes
        EXPECT_EQ(Entries(d, A::Assigned), QStringList({"Moos"}));
        Click(d, IDOK);  // Yes
    });
    // Alp was keyword 1 and its link went with it; the remaining link joins Moos (3) to Gipfel
    // (1).
    EXPECT_EQ(Links(), "3:1");
    std::vector<int> messages;
    for (const CUserMessage& m : hub.sent) messages.push_back(m.message);
    EXPECT_EQ(messages,
              std::vector<int>({UM_KEYWORD_CHANGED_ALL, UM_KEYWORD_ADDED_ALL, UM_KEYWORD_DELETED_ALL}));
    // A rename sends the old name first and the new name second.
    EXPECT_EQ(hub.sent[0].wParam.toString(), "Berg");
    EXPECT_EQ(hub.sent[0].lParam.toString(), "Alp");
}

// The alias buttons of both dialogs: Berg (owning Gipfel) or Gipfel is the current owner.
TEST_F(AssignmentTest, AliasButtonsFollowTheOwnerSide) {
    namespace A = DlgCDiaAliasStichwort;
    struct Case {
        const char* name;
        bool keywordsOwn;
        int button;
        const char* typed;  // the alias dialog's name, null: no alias dialog
        const char* aliases;
        const char* assigned;
        const char* links;  // after OK, answered Yes
        int questions;      // 688 and the delete question
    };
    // The owner side decides what a new alias does. Under a keyword it joins the assigned list,
    // and saving it asks one question. On the alias side it becomes the owner with an empty list,
    // and nothing is asked. In the delete cases the one question is the confirmation.
    const Case cases[] = {
        {"keyword owners, new alias is assigned", true, Ids::AliasNew, "Kuppe", "Forst,Gipfel,Hügel,Kuppe",
         "Gipfel,Kuppe", "1:1;1:4", 1},
        {"alias owners, new alias becomes the owner", false, A::AliasNew, "Kuppe", "Forst,Gipfel,Hügel,Kuppe",
         "", "1:1", 0},
        {"keyword owners, renamed alias is renamed in the assigned list", true, Ids::AliasEdit, "Zinne",
         "Forst,Hügel,Zinne", "Zinne", "1:1", 0},
        {"alias owners, renamed owner keeps its place", false, A::AliasEdit, "Zinne", "Forst,Zinne,Hügel",
         "Berg", "1:1", 0},
        {"keyword owners, deleted alias leaves the assigned list", true, Ids::AliasDelete, nullptr,
         "Forst,Hügel", "", "", 1},
        {"alias owners, deleted owner gives way to the next", false, A::AliasDelete, nullptr, "Forst,Hügel",
         "", "", 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Removes Kuppe from an earlier case, so that a new alias gets number 4 again as the
        // expected links assume.
        Exec("DELETE FROM Tbl_Alias WHERE AL_Nr > 3");
        Exec("DELETE FROM Tbl_LnkStichwortAlias");
        // Puts Gipfel back under number 1, whether the case before renamed or deleted it.
        Exec("INSERT OR REPLACE INTO Tbl_Alias (AL_Nr, AL_Name) VALUES (1, 'Gipfel')");
        AddAliasLink(1, 1);
        std::unique_ptr<CDiaKeywordAliasBase> dialog;
        if (c.keywordsOwn)
            dialog = std::make_unique<CDiaStichwortAlias>(appData);
        else
            dialog = std::make_unique<CDiaAliasStichwort>(appData);
        RunModal(*dialog, [&](CDialogBase& d) {
            Choose(d, c.keywordsOwn ? int(Ids::Keywords) : int(A::Aliases),
                   c.keywordsOwn ? "Berg" : "Gipfel");
            // The alias list is addressed through the keyword dialog's ids in both dialogs, here
            // and in the check below, so the two id sets must agree on it.
            Choose(d, Ids::Aliases, "Gipfel");
            if (c.typed) {
                const QString typed = QString::fromUtf8(c.typed);
                // The name is captured by value because the handler runs during the click below,
                // when this block's variable no longer exists.
                test::WhenModal([typed](CDialogBase& alias) {
                    alias.SetDlgItemText(DlgCDiaAlias::Name, typed);
                    Click(alias, IDOK);
                });
            }
            Click(d, c.button);
            // Checked while the dialog is still open. A renamed owner keeps its place
            // (Forst,Zinne,Hügel), while on the keyword side the renamed alias moves to its sorted
            // place at the end.
            EXPECT_EQ(Entries(d, Ids::Aliases).join(','), QString::fromUtf8(c.aliases));
            EXPECT_EQ(Entries(d, c.keywordsOwn ? int(Ids::Assigned) : int(A::Assigned)).join(','),
                      QString::fromUtf8(c.assigned));
            Click(d, IDOK);
        });
        // A renamed alias keeps its number, so its link still reads 1:1; a deleted one leaves no
        // link.
        EXPECT_EQ(Links(), c.links);
        EXPECT_EQ(int(TakeBoxes().size()), c.questions);
    }
}

}  // namespace
}  // namespace zv
