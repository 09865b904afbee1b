/*
 * Drives the search form the way a user does: it clicks buttons by id, fills the modal dialogs
 * they open, then checks the criteria list, the recorded message boxes and the messages posted to
 * the hub. A dialog handler or box answer has to be set up before the click that needs it, because
 * the dialog runs inside that click. Most checks read the list as joined text lines. The last test
 * opens the form through a main frame and its command instead.
 */
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QListWidget>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>

#include "CCtrlItem.h"
#include "CDialogBase.h"
#include "CFormSuche2.h"
#include "CFrameBase.h"
#include "CMainFrame.h"
#include "CSearchProfiles.h"
#include "CommandIds.h"
#include "DialogDriver.h"
#include "DlgCDiaFilterSave.h"
#include "DlgCDiaKeywordTreeSelect.h"
#include "DlgCDiaSearchProfDetail.h"
#include "DlgCFormSuche2.h"
#include "LookScope.h"
#include "SearchCommands.h"
#include "SearchFixture.h"
#include "TestEnvironment.h"
#include "TestFiles.h"
#include "UserMessages.h"
#include "WinTypes.h"

namespace zv {
namespace {

namespace W = DlgCFormSuche2;

class SearchWindowTest : public test::SearchTest {
  protected:
    // The base SetUp must run first, since it creates m_path and the connection Exec uses. Keyword
    // 40000 lies above 32767, so a number cut to 16 bits would show up in the tests.
    void SetUp() override {
        SearchTest::SetUp();
        Exec(QStringLiteral("INSERT INTO Tbl_Objekt (OB_Nummer, OB_Name, OB_Typ) VALUES (10, 'Nikon', 4)"));
        Exec(QStringLiteral(
            "INSERT INTO Tbl_Stichwort (ST_Nummer, ST_Name) VALUES (1, 'Berg'), (40000, 'See')"));
        m_form = std::make_unique<CFormSuche2>(m_path, appData.GetSettingsStore(), 1);
        m_form->show();
    }
    // The id must belong to a button of the form, as the cast result is used unchecked.
    void Press(int id) { qobject_cast<QAbstractButton*>(m_form->GetDlgItem(id))->click(); }
    QTreeWidget* List() { return qobject_cast<QTreeWidget*>(m_form->GetDlgItem(W::Criteria)); }
    // One string per top-level row, its four columns joined by a bar, for example
    // "Stichwort|=|See|UND".
    QStringList Lines() {
        QStringList lines;
        for (int row = 0; row < List()->topLevelItemCount(); ++row) {
            QStringList columns;
            for (int c = 0; c < 4; ++c) columns << List()->topLevelItem(row)->text(c);
            lines << columns.join(QLatin1Char('|'));
        }
        return lines;
    }
    // Adds a criterion through the criterion dialog: a list value chosen by its number, or a typed text.
    void Add(int type, int number, const QString& text, int relation) {
        // Registered before the click on Add, which returns only after the dialog has closed; the
        // captured arguments are therefore still alive when the handler runs.
        test::WhenModalNamed(QStringLiteral("CDiaSearchProfDetail"), [&](CDialogBase& d) {
            namespace D = DlgCDiaSearchProfDetail;
            // The type is chosen before the value because one Values list serves them all: 40000
            // is the keyword See under type 7, 10 the camera Nikon under type 4.
            CCtrlItem::SelectListBoxByData(d.Item<QListWidget>(D::Types), type);
            // A negative number means the criterion has only a typed text, as with type 14 and
            // "Bern".
            if (number >= 0) CCtrlItem::SelectListBoxByData(d.Item<QListWidget>(D::Values), number);
            d.SetDlgItemText(D::Value, text);
            CCtrlItem::SelectListBoxByData(d.Item<QListWidget>(D::Relations), relation);
            test::Click(d, IDOK);
        });
        Press(W::Add);
    }
    // Statements in the order they were posted; an empty string stands for a search that shows all
    // pictures.
    std::vector<QString> PostedSearches() const {
        std::vector<QString> texts;
        for (const CUserMessage& m : hub.posted)
            if (m.message == UM_SHOW_SEARCH_RESULT) texts.push_back(m.wParam.toString());
        return texts;
    }

    // Destroyed before the members of SearchTest, so the hub outlives the form that posts to it.
    std::unique_ptr<CFormSuche2> m_form;
};

TEST_F(SearchWindowTest, ListEditingAsksAndKeepsPositions) {
    // Edit and Delete without a selected line each show the same hint, which makes two boxes for
    // three clicks.
    Press(W::Edit);
    Press(W::Delete);
    Press(W::New);  // an empty list asks nothing
    const QString select = QStringLiteral("Markieren Sie bitte in der Liste ein Auswahlkriterium !");
    EXPECT_EQ(TakeBoxes(), (QStringList{select, select}));

    Add(7, 40000, {}, 2);
    Add(4, 10, {}, 1);
    Add(14, -1, QStringLiteral("Bern"), 2);
    EXPECT_EQ(Lines(),
              (QStringList{QStringLiteral("Stichwort|=|See|UND"), QStringLiteral("Kamera|=|Nikon|ODER"),
                           QStringLiteral("Ort|=|Bern|UND")}));
    // The line added last becomes the current one.
    EXPECT_EQ(List()->currentItem(), List()->topLevelItem(2));
    test::SaveScreenshot(m_form.get(), QStringLiteral("CFormSuche2"));

    // Editing the second line keeps its place; the dialog starts with its values.
    List()->setCurrentItem(List()->topLevelItem(1));
    test::WhenModalNamed(QStringLiteral("CDiaSearchProfDetail"), [](CDialogBase& d) {
        namespace D = DlgCDiaSearchProfDetail;
        EXPECT_EQ(CCtrlItem::GetListBoxSelectedData(d.Item<QListWidget>(D::Types)), 4);
        EXPECT_EQ(CCtrlItem::GetListBoxSelectedData(d.Item<QListWidget>(D::Values)), 10);
        // Number 0 selects the entry for no assignment; the leading space in " Ohne Zuordnung"
        // belongs to the expected text.
        CCtrlItem::SelectListBoxByData(d.Item<QListWidget>(D::Values), 0);
        test::Click(d, IDOK);
    });
    Press(W::Edit);
    EXPECT_EQ(Lines()[1], QStringLiteral("Kamera|=| Ohne Zuordnung|ODER"));
    EXPECT_EQ(List()->currentItem(), List()->topLevelItem(1));

    const QString askDelete = QStringLiteral("Wollen Sie das markierte Auswahlkriterium wirklich löschen ?");
    // The answer is set before each click: No leaves three lines, Yes leaves two.
    services.messageBoxes.Answer(IDNO);
    Press(W::Delete);
    EXPECT_EQ(Lines().size(), 3);
    services.messageBoxes.Answer(IDYES);
    Press(W::Delete);
    EXPECT_EQ(Lines().size(), 2);

    const QString askNew =
        QStringLiteral("Sollen die bestehenden Auswahlkriterien wirklich gelöscht werden?");
    services.messageBoxes.Answer(IDNO);
    Press(W::New);
    EXPECT_EQ(Lines().size(), 2);
    services.messageBoxes.Answer(IDYES);
    Press(W::New);
    EXPECT_TRUE(Lines().isEmpty());
    // The hints were taken earlier, so only the four questions remain, in click order.
    EXPECT_EQ(TakeBoxes(), (QStringList{askDelete, askDelete, askNew, askNew}));
}

TEST_F(SearchWindowTest, SearchPostsTheStatementAndAnEmptyListShowsAllOnce) {
    Press(W::Search);  // empty list, no earlier search: nothing
    EXPECT_TRUE(hub.posted.empty());
    Add(7, 1, {}, 1);
    Press(W::Search);
    ASSERT_EQ(PostedSearches().size(), 1U);
    EXPECT_TRUE(PostedSearches()[0].contains(QStringLiteral("LBS_StichwortNr = 1)")));
    EXPECT_EQ(hub.CountOf(UM_OPEN_PICTURE_WINDOW), 1);
    EXPECT_EQ(m_form->SearchSql(), PostedSearches()[0]);

    services.messageBoxes.Answer(IDYES);
    // Delete works on the current line, so one is selected explicitly.
    List()->setCurrentItem(List()->topLevelItem(0));
    Press(W::Delete);
    // With the list now empty, the first click posts an empty statement to undo the earlier search
    // and the second posts nothing, so the total goes from one to two.
    Press(W::Search);
    Press(W::Search);
    EXPECT_EQ(PostedSearches().size(), 2U);
    EXPECT_EQ(PostedSearches()[1], QString());
    EXPECT_EQ(hub.CountOf(UM_OPEN_PICTURE_WINDOW), 2);

    // A stored value that is not a number refuses the search and names the criterion.
    Exec(QStringLiteral("INSERT INTO Tbl_Filter VALUES (1, 'Alt')"));
    Exec(QStringLiteral(
        "INSERT INTO Tbl_FilterDetail VALUES (1, 0, 10, 0, '1); DELETE FROM Tbl_Bild; --', 1, 0)"));
    // Drops the delete question, so that the single box counted below is the refusal.
    TakeBoxes();
    test::WhenModalNamed(QStringLiteral("CDiaFilterSave"), [](CDialogBase& d) {
        d.SetDlgItemText(DlgCDiaFilterSave::Name, QStringLiteral("alt"));
        test::Click(d, IDOK);
    });
    Press(W::Load);
    Press(W::Search);
    // Still two: the refused search posted nothing.
    EXPECT_EQ(PostedSearches().size(), 2U);
    ASSERT_EQ(TakeBoxes().size(), 1);

    // "Schliessen" shows all pictures and closes the window.
    Press(W::Close);
    EXPECT_EQ(PostedSearches().back(), QString());
    EXPECT_EQ(hub.ArgumentsOf(UM_PROSEARCH_WINDOW_CLOSED), std::vector<int>{1});
}

TEST_F(SearchWindowTest, ProfilesSaveAndLoadWithCurrentNames) {
    Press(W::Save);
    EXPECT_EQ(
        TakeBoxes(),
        QStringList{QStringLiteral("Eine Abfrage ohne Auswahlkriterien kann nicht gespeichert werden !")});
    Add(7, 40000, {}, 2);
    Add(4, 10, {}, 1);
    test::WhenModalNamed(QStringLiteral("CDiaFilterSave"), [](CDialogBase& d) {
        d.SetDlgItemText(DlgCDiaFilterSave::Name, QStringLiteral("Seen"));
        test::Click(d, IDOK);
    });
    Press(W::Save);
    EXPECT_EQ(m_form->ProfileName(), QStringLiteral("Seen"));

    // Renaming after the save shows that a profile stores numbers: loading it gives Meer and Leica
    // for 40000 and 10.
    Exec(QStringLiteral("UPDATE Tbl_Stichwort SET ST_Name = 'Meer' WHERE ST_Nummer = 40000"));
    Exec(QStringLiteral("UPDATE Tbl_Objekt SET OB_Name = 'Leica' WHERE OB_Nummer = 10"));
    services.messageBoxes.Answer(IDYES);
    Press(W::New);
    test::WhenModalNamed(QStringLiteral("CDiaFilterSave"), [](CDialogBase& d) {
        // New has also cleared the profile name, so the field does not start with "Seen".
        EXPECT_EQ(d.GetDlgItemText(DlgCDiaFilterSave::Name), QString());
        d.Item<QListWidget>(DlgCDiaFilterSave::Profiles)->setCurrentRow(0);
        test::Click(d, IDOK);
    });
    Press(W::Load);
    EXPECT_EQ(Lines(),
              (QStringList{QStringLiteral("Stichwort|=|Meer|UND"), QStringLiteral("Kamera|=|Leica|ODER")}));
    EXPECT_EQ(m_form->Criteria()[0].number, 40000);
}

// "+ H": the keywords of the chosen node's path, the node's own first, "ODER" after the top one.
TEST_F(SearchWindowTest, KeywordPathAddsItsKeywords) {
    // Node 3 (See) hangs under text node 2, which hangs under node 1 (Berg). The text node has
    // keyword -1 and adds no line, so the path gives two criteria.
    Exec(QStringLiteral(
        "INSERT INTO Tbl_KeywordTree (KT_Nr, KT_NrParent, KT_NrStichwort, KT_Level, KT_Name) VALUES "
        "(1, 0, 1, 1, 'Berg'), (2, 1, -1, 2, 'Text'), (3, 2, 40000, 3, 'See')"));
    test::WhenModalNamed(QStringLiteral("CDiaKeywordTreeSelect"), [](CDialogBase& d) {
        auto* tree = d.Item<QTreeWidget>(DlgCDiaKeywordTreeSelect::Tree);
        // The chooser fills its tree once it shows.
        const QDeadlineTimer deadline(5000);
        // Events must be processed here for the tree to fill; the deadline ends the wait after
        // five seconds.
        while (tree->topLevelItemCount() == 0 && !deadline.hasExpired())
            QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        // Items carry the node number, so 3 is looked for and not keyword 40000; the iterator also
        // reaches nested items.
        for (QTreeWidgetItemIterator it(tree); *it; ++it)
            if (CCtrlItem::ItemData(*it) == 3) tree->setCurrentItem(*it);
        test::Click(d, DlgCDiaKeywordTreeSelect::Ok);
    });
    Press(W::KeywordPath);
    EXPECT_EQ(Lines(),
              (QStringList{QStringLiteral("Stichwort|=|See|UND"), QStringLiteral("Stichwort|=|Berg|ODER")}));
}

// The window opens through its command with its placement, maximised when its section says so.
TEST_F(SearchWindowTest, OpensThroughItsCommandMaximized) {
    m_form.reset();
    // Written before the command runs, because the window's placement is read from this section
    // when it opens.
    appData.GetSettingsStore().PutInt(QStringLiteral("Window Search2"), QStringLiteral("Maximized"), 1);
    // Declared ahead of the frame and therefore destroyed after it.
    test::LookScope look;  // the frame gives the whole application its look
    CMainFrame frame(appData.GetSettingsStore(), test::MakeTempFolder(QStringLiteral("program")));
    ASSERT_TRUE(frame.LoadFrame());
    RegisterSearchCommands(frame, appData);
    frame.resize(1024, 768);
    frame.show();
    EXPECT_TRUE(frame.IsCommandEnabled(Cmd::ProSearch));
    frame.RunCommand(Cmd::ProSearch);
    auto* view = qobject_cast<CFormSuche2*>(frame.WindowView(WindowKind::ProSearch));
    ASSERT_NE(view, nullptr);
    EXPECT_TRUE(frame.Windows().Frame(WindowKind::ProSearch)->isMaximized());
    test::SaveScreenshot(&frame, QStringLiteral("CFormSuche2"));
    qobject_cast<QAbstractButton*>(view->GetDlgItem(W::Close))->click();
    // Lets pending events run so that the closing is complete before the frame is asked; view must
    // not be used from here on.
    QCoreApplication::processEvents();
    EXPECT_EQ(frame.WindowView(WindowKind::ProSearch), nullptr);
}

}  // namespace
}  // namespace zv
