/*
 * Drives the keyword window through its controls and messages and checks the list, the database
 * and what the window reports. The fixture stores four keywords and then creates the form, so the
 * list is filled from the start. Messages are recorded by the hub, which keeps sent and posted
 * ones apart, and message boxes get scripted answers. Modal dialogs block the click that opens
 * them, so their handler is registered before the button is pressed. The last test needs no window
 * and checks when the edit commands are available.
 */
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QClipboard>
#include <QLineEdit>
#include <QListWidget>
#include <QTest>
#include <algorithm>
#include <functional>

#include "CDialogBase.h"
#include "CFormStichwort.h"
#include "CatalogFixture.h"
#include "CommandIds.h"
#include "DialogDriver.h"
#include "DlgCDiaStichwortDet.h"
#include "DlgCFormStichwort.h"
#include "TestEnvironment.h"
#include "UserMessages.h"
#include "WinTypes.h"

namespace zv {
namespace {

using test::Click;

// Keywords Berg (1), Bergsee (2), apfel (3), Zebra (4); picture 1 carries Bergsee with alias "See".
class KeywordWindowTest : public test::CatalogTest {
  protected:
    // The base set-up runs first because the rows need its database. The form comes after the
    // rows, and list and search are looked up in it last.
    void SetUp() override {
        CatalogTest::SetUp();
        AddKeyword(1, "Berg");
        AddKeyword(2, "Bergsee");
        AddKeyword(3, "apfel");
        AddKeyword(4, "Zebra");
        AddAlias(1, "See");
        AddAliasLink(1, 2);
        AddPicture(1, "A1");
        // Together with the alias link this gives the delete test link rows that have to vanish
        // with Bergsee.
        Exec("INSERT INTO Tbl_LnkBildStichwort (LBS_BildNr, LBS_StichwortNr, LBS_Typ) VALUES (1, 2, 0)");
        form = std::make_unique<CFormStichwort>(m_path);
        list = qobject_cast<QListWidget*>(form->GetDlgItem(DlgCFormStichwort::Keywords));
        search = qobject_cast<QLineEdit*>(form->GetDlgItem(DlgCFormStichwort::Search));
    }
    // list and search point to controls of the form and must not be used after this. If a test has
    // already reset the form, this does nothing.
    void TearDown() override { form.reset(); }

    QStringList Names() const {
        QStringList names;
        for (int i = 0; i < list->count(); ++i) names << list->item(i)->text();
        return names;
    }
    QString Selected() const {
        const QListWidgetItem* item = list->currentItem();
        return item && item->isSelected() ? item->text() : QStringLiteral("<none>");
    }
    void Press(int id) { qobject_cast<QAbstractButton*>(form->GetDlgItem(id))->click(); }
    // Looks only at sent messages, in the order they were sent; posted ones are in hub.posted and
    // need their own check.
    std::vector<CUserMessage> Sent(int message) const {
        std::vector<CUserMessage> result;
        for (const CUserMessage& m : hub.sent)
            if (m.message == message) result.push_back(m);
        return result;
    }

    std::unique_ptr<CFormStichwort> form;
    QListWidget* list = nullptr;
    QLineEdit* search = nullptr;
};

TEST_F(KeywordWindowTest, ListsEveryKeywordIgnoringCaseAndTheSearchSelectsWithoutFiltering) {
    EXPECT_EQ(Names(), QStringList({"apfel", "Berg", "Bergsee", "Zebra"}));
    const std::pair<const char*, const char*> cases[] = {
        {"bergs", "Bergsee"}, {"BERG", "Berg"}, {"A", "apfel"},
        {"x", "<none>"},      {"", "<none>"},   {"z", "Zebra"},
    };
    // The cases run on the same form, so "x" and the empty text must also take away the selection
    // left by the case before. "BERG" fits two names as a prefix and selects the first in the
    // list, Berg. The count of 4 shows that typing hides no entry.
    for (const auto& [typed, selected] : cases) {
        search->setText(QString::fromUtf8(typed));
        EXPECT_EQ(Selected(), selected) << typed;
        EXPECT_EQ(list->count(), 4);
    }
    test::SaveScreenshot(form.get(), QStringLiteral("CFormStichwort"));
}

TEST_F(KeywordWindowTest, UpdateFunctionsKeepTheListInStep) {
    list->setCurrentRow(1);
    form->OnUserMessage({UM_SHOW_KEYWORD, 99, 0});  // unknown: the selection stays
    EXPECT_EQ(Selected(), "Berg");
    form->OnUserMessage({UM_SHOW_KEYWORD, 4, 0});
    EXPECT_EQ(Selected(), "Zebra");
    // Carries the name first and the number second. The lower-case "birke" is sorted between
    // Bergsee and Zebra, and the new entry becomes the selected one.
    form->OnUserMessage({UM_KEYWORD_ADDED_ALL, QStringLiteral("birke"), 5});
    EXPECT_EQ(Names(), QStringList({"apfel", "Berg", "Bergsee", "birke", "Zebra"}));
    EXPECT_EQ(Selected(), "birke");
    // "Berg" gone, "Bergsee" listed: the exact name decides, not the prefix.
    form->OnUserMessage({UM_KEYWORD_DELETED_ALL, QStringLiteral("berg"), 0});
    // Berg is already gone here, removed by the name "berg" in other case. The change finds no
    // exact match and must leave Bergsee alone, although that name begins with "Berg".
    form->OnUserMessage({UM_KEYWORD_CHANGED_ALL, QStringLiteral("Berg"), QStringLiteral("Gipfel")});
    EXPECT_EQ(Names(), QStringList({"apfel", "Bergsee", "birke", "Zebra"}));
    // Found regardless of case, renamed and moved to its new sorted place, where it is selected.
    // It keeps keyword number 2 in its item data, so later actions still reach the same keyword.
    form->OnUserMessage({UM_KEYWORD_CHANGED_ALL, QStringLiteral("BERGSEE"), QStringLiteral("Alpsee")});
    EXPECT_EQ(Names(), QStringList({"Alpsee", "apfel", "birke", "Zebra"}));
    EXPECT_EQ(Selected(), "Alpsee");
    EXPECT_EQ(list->currentItem()->data(Qt::UserRole).toInt(), 2);
}

TEST_F(KeywordWindowTest, EditAndDeleteNeedASelection) {
    list->clearSelection();
    // Clearing the selection alone would leave a current item, so the current row is reset as
    // well.
    list->setCurrentRow(-1);
    Press(DlgCFormStichwort::Edit);
    Press(DlgCFormStichwort::Delete);
    EXPECT_EQ(TakeBoxes(), QStringList({"Markieren Sie bitte ein Stichwort !",
                                        "Markieren Sie bitte das zu löschende Stichwort in der Liste !"}));
    EXPECT_TRUE(hub.sent.empty());
}

TEST_F(KeywordWindowTest, DeleteAsksThenRemovesTheKeywordWithItsLinks) {
    list->setCurrentRow(2);  // Bergsee
    // Serves one question only; the later deletes in this test run on the default answer, Yes.
    services.messageBoxes.Answer(IDNO);
    Press(DlgCFormStichwort::Delete);
    EXPECT_EQ(TakeBoxes(), QStringList({"Wollen Sie das Stichwort 'Bergsee' wirklich löschen ?"}));
    EXPECT_EQ(list->count(), 4);
    Press(DlgCFormStichwort::Delete);  // Yes
    // Bergsee was in row 2 of four, so Zebra moves up into row 2 and is selected.
    EXPECT_EQ(Names(), QStringList({"apfel", "Berg", "Zebra"}));
    EXPECT_EQ(Selected(), "Zebra");  // the entry now at the same place
    EXPECT_EQ(Value("SELECT COUNT(*) FROM Tbl_Stichwort WHERE ST_Nummer = 2"), 0);
    EXPECT_EQ(Value("SELECT COUNT(*) FROM Tbl_LnkBildStichwort"), 0);
    EXPECT_EQ(Value("SELECT COUNT(*) FROM Tbl_LnkStichwortAlias"), 0);
    // One message after two clicks: the refused delete sent none.
    ASSERT_EQ(Sent(UM_KEYWORD_DELETED).size(), 1u);
    EXPECT_EQ(Sent(UM_KEYWORD_DELETED)[0].wParam.toString(), "Bergsee");

    // Zebra is in row 2 again but now last, so no entry follows that could take over its place.
    list->setCurrentRow(2);  // the last entry: none is selected afterwards
    Press(DlgCFormStichwort::Delete);
    EXPECT_EQ(Names(), QStringList({"apfel", "Berg"}));
    EXPECT_EQ(Selected(), "<none>");
}

TEST_F(KeywordWindowTest, EditThenCancelSendsTheSameNameTwiceAndNewAddsTheKeyword) {
    list->setCurrentRow(1);  // Berg
    // Cancelling still sends the change message, with the old name in both parameters, so a
    // receiver must cope with a change that changes nothing.
    test::WhenModal([](CDialogBase& d) { d.EndDialog(IDCANCEL); });
    Press(DlgCFormStichwort::Edit);
    ASSERT_EQ(Sent(UM_KEYWORD_CHANGED).size(), 1u);
    EXPECT_EQ(Sent(UM_KEYWORD_CHANGED)[0].wParam.toString(), "Berg");
    EXPECT_EQ(Sent(UM_KEYWORD_CHANGED)[0].lParam.toString(), "Berg");
    EXPECT_EQ(Names(), QStringList({"apfel", "Berg", "Bergsee", "Zebra"}));

    test::WhenModal([](CDialogBase& d) {
        d.SetDlgItemText(DlgCDiaStichwortDet::Name, "Gipfel");
        Click(d, IDOK);
    });
    // Needs no new selection, because Berg is still selected after the cancelled edit.
    Press(DlgCFormStichwort::Edit);
    EXPECT_EQ(Names(), QStringList({"apfel", "Bergsee", "Gipfel", "Zebra"}));
    // Index 1 is the second change message; index 0 came from the cancelled edit.
    EXPECT_EQ(Sent(UM_KEYWORD_CHANGED)[1].lParam.toString(), "Gipfel");

    // UM_NEW_KEYWORD runs the new-keyword step.
    test::WhenModal([](CDialogBase& d) {
        d.SetDlgItemText(DlgCDiaStichwortDet::Name, "Moos");
        Click(d, IDOK);
    });
    form->OnUserMessage({UM_NEW_KEYWORD, 0, 0});
    EXPECT_EQ(Selected(), "Moos");
    ASSERT_EQ(Sent(UM_KEYWORD_ADDED).size(), 1u);
    // lParam carries the number of the new keyword, here 5 after the existing 1 to 4.
    EXPECT_EQ(Sent(UM_KEYWORD_ADDED)[0].lParam.toInt(), 5);
}

TEST_F(KeywordWindowTest, CommandsPrintCloseAndHelpGoToTheMainFrame) {
    bool enabled = false;
    EXPECT_TRUE(form->HandlesCommand(Cmd::FilePrint, &enabled));
    EXPECT_TRUE(enabled);
    EXPECT_TRUE(form->OnCommand(Cmd::FilePrint));
    // Printing is posted, not sent, so it has to be looked for in hub.posted.
    ASSERT_EQ(hub.posted.size(), 1u);
    EXPECT_EQ(hub.posted[0].message, UM_PRINT_KEYWORD_LIST);
    // The button only reports the wish to close. The form object stays alive, which is why the
    // help command can still be run on it below.
    Press(DlgCFormStichwort::Close);
    EXPECT_EQ(hub.ArgumentsOf(UM_KEYWORD_WINDOW_CLOSED), std::vector<int>({1}));
    EXPECT_TRUE(form->OnCommand(Cmd::Help));
    EXPECT_EQ(hub.ArgumentsOf(UM_SHOW_HELP), std::vector<int>({7}));
    // Its going away is the main frame's to tell: the form says nothing more.
    form.reset();
    EXPECT_EQ(hub.ArgumentsOf(UM_KEYWORD_WINDOW_CLOSED), std::vector<int>({1}));
}

// The tree editor opened by "Hierarchie" writes entries at once: however it ends, the picture window is
// told to load its tree again.
TEST_F(KeywordWindowTest, TheHierarchyEditorReloadsThePictureWindowsTreeHoweverItEnds) {
    const std::function<void(CDialogBase&)> ends[] = {
        [](CDialogBase& d) { d.close(); },                            // close box: saves
        [](CDialogBase& d) { QTest::keyClick(&d, Qt::Key_Escape); },  // Escape
    };
    // The hub keeps the messages of both rounds, so the expected total grows: 1 after the close
    // box, 2 after Escape.
    int expected = 0;
    for (const auto& end : ends) {
        test::WhenModalNamed(QStringLiteral("CDiaKeywordTree"), end);
        Press(DlgCFormStichwort::Hierarchy);
        const auto reloads = std::count_if(hub.posted.begin(), hub.posted.end(), [](const CUserMessage& m) {
            return m.message == UM_RELOAD_KEYWORD_TREE;
        });
        EXPECT_EQ(reloads, ++expected);
    }
}

TEST(EditCommandEnabling, OnlyALineEditTakesThemAsItsStateAllows) {
    // Pasting depends on the clipboard, which is shared by the whole application, so the test puts
    // a known text there first.
    QApplication::clipboard()->setText(QStringLiteral("Text"));
    QLineEdit edit(QStringLiteral("Wald"));
    QLineEdit readOnly(QStringLiteral("Wald"));
    readOnly.setReadOnly(true);
    QListWidget list;
    EXPECT_TRUE(EditCommandEnabled(Cmd::EditPaste, &edit));
    EXPECT_FALSE(EditCommandEnabled(Cmd::EditPaste, &readOnly));
    EXPECT_FALSE(EditCommandEnabled(Cmd::EditPaste, &list));
    EXPECT_FALSE(EditCommandEnabled(Cmd::EditPaste, nullptr));
    // Copying needs selected text, and the line edit has none until selectAll.
    EXPECT_FALSE(EditCommandEnabled(Cmd::EditCopy, &edit));
    edit.selectAll();
    EXPECT_TRUE(EditCommandEnabled(Cmd::EditCopy, &edit));
    EXPECT_TRUE(EditCommandEnabled(Cmd::EditCut, &edit));
    // Selecting is no edit, and neither is the text given at construction, so there is nothing to
    // undo yet. The insert below replaces the selected "Wald" and creates the first undo step.
    EXPECT_FALSE(EditCommandEnabled(Cmd::EditUndo, &edit));
    edit.insert(QStringLiteral("Moos"));
    EXPECT_TRUE(EditCommandEnabled(Cmd::EditUndo, &edit));
    // With an empty clipboard, pasting is refused even in the line edit that accepted it before.
    QApplication::clipboard()->clear();
    EXPECT_FALSE(EditCommandEnabled(Cmd::EditPaste, &edit));
}

}  // namespace
}  // namespace zv
