/*
 * Runs the catalog's commands and user messages through a real main frame on a test archive, and
 * checks the dialogs and child windows that appear. A command for a modal dialog returns only
 * after the dialog has closed, so the tests first arm a handler with WhenModalNamed, which acts
 * inside the dialog and ends it. Child windows are fetched from the frame by their kind, and most
 * controls by their control id, which serves as the object name. Messages sent to the frame reach
 * the open window and change what its lists show.
 */
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QListWidget>
#include <QMdiSubWindow>
#include <QTreeWidget>
#include <algorithm>

#include "CDialogBase.h"
#include "CMainFrame.h"
#include "CUserMessageReceiver.h"
#include "CatalogCommands.h"
#include "CatalogFixture.h"
#include "CommandIds.h"
#include "DialogDriver.h"
#include "DlgCDiaContentMerge.h"
#include "DlgCFormFolder.h"
#include "DlgCFormObject.h"
#include "DlgCFormStichwort.h"
#include "KeywordArchive.h"
#include "LookScope.h"
#include "MainWindowCommands.h"
#include "TestEnvironment.h"
#include "TestFiles.h"
#include "UserMessages.h"
#include "WinTypes.h"

namespace zv {
namespace {

// The main frame with the catalog's registration, over the fixture archive.
class CatalogCommandsFrameTest : public test::CatalogTest {
  protected:
    void SetUp() override {
        CatalogTest::SetUp();
        m_frame = std::make_unique<CMainFrame>(appData.GetSettingsStore(),
                                               test::MakeTempFolder(QStringLiteral("program")));
        ASSERT_TRUE(m_frame->LoadFrame());
        RegisterCatalogCommands(*m_frame, appData);
        m_frame->resize(1024, 768);
        m_frame->show();
    }
    // The frame goes before the members of the base class, since it works on appData and its
    // settings store.
    void TearDown() override { m_frame.reset(); }

    test::LookScope m_look;  // the frame gives the whole application its look
    std::unique_ptr<CMainFrame> m_frame;
};

TEST_F(CatalogCommandsFrameTest, EachCommandOpensItsDialog) {
    const std::pair<int, const char*> commands[] = {
        {Cmd::Media, "CDiaMediumOver"},
        {Cmd::MediaToImagePath, "CDiaMediumTool"},
        {Cmd::WebUsers, "CDiaUserOver"},
        {Cmd::WebImportUsers, "CDiaImportUser"},
        {Cmd::ExportAliasesText, "CDiaExportAlias"},
        {Cmd::ImportAliasesText, "CDiaImportAlias"},
    };
    for (const auto& [id, name] : commands) {
        EXPECT_TRUE(m_frame->IsCommandEnabled(id)) << name;
        bool opened = false;
        // Armed before the command runs, since RunCommand blocks while the dialog is modal. The
        // handler can hold opened by reference because it has done its work by the time RunCommand
        // returns.
        test::WhenModalNamed(QString::fromLatin1(name), [&opened](CDialogBase& dialog) {
            opened = true;
            dialog.EndDialog(IDCANCEL);
        });
        m_frame->RunCommand(id);
        EXPECT_TRUE(opened) << name;
    }
}

// The window starts with Nikon F3, the only object of type 4. The message carries a type and an
// object number: 5 and 2 switch the list to the two objects of type 5 and select Nikkor 50.
TEST_F(CatalogCommandsFrameTest, TheObjectWindowOpensOnItsCommandAndTakesItsMessage) {
    AddObject(1, 4, "Nikon F3");
    AddObject(2, 5, "Nikkor 50");
    AddObject(3, 5, "Nikkor 28");
    m_frame->RunCommand(Cmd::FileObject);
    QWidget* view = m_frame->WindowView(WindowKind::Object);
    ASSERT_NE(view, nullptr);
    auto* types = view->findChild<QWidget*>(QString::number(DlgCFormObject::Types));
    auto* list = view->findChild<QListWidget*>(QString::number(DlgCFormObject::Objects));
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->currentItem()->text(), QStringLiteral("Nikon F3"));
    test::SaveScreenshot(m_frame.get(), QStringLiteral("CFormObject"));

    m_frame->SendUserMessage({UM_OPEN_OBJECT_WINDOW, 5, 2});
    EXPECT_EQ(list->count(), 2);
    EXPECT_EQ(list->currentItem()->text(), QStringLiteral("Nikkor 50"));
    // A type the combo box does not hold changes nothing.
    m_frame->SendUserMessage({UM_OPEN_OBJECT_WINDOW, 16, 1});
    // Object 1 does exist, but with the unknown type the selection must not move to it.
    EXPECT_EQ(list->count(), 2);
    EXPECT_EQ(list->currentItem()->text(), QStringLiteral("Nikkor 50"));
    ASSERT_NE(types, nullptr);

    auto* close = view->findChild<QAbstractButton*>(QString::number(DlgCFormObject::Close));
    close->click();
    // The events are run before the frame is asked for the window again, so that a close left to
    // the event loop is finished.
    QCoreApplication::processEvents();
    EXPECT_EQ(m_frame->WindowView(WindowKind::Object), nullptr);
}

TEST_F(CatalogCommandsFrameTest, TheKeywordWindowOpensMaximisedAndTakesItsMessages) {
    AddKeyword(1, "Berg");
    AddKeyword(2, "Wald");
    // Stored before the command, because the window takes its state from the settings when it
    // opens.
    appData.GetSettingsStore().PutInt(QStringLiteral("Window Catchword"), QStringLiteral("Maximized"), 1);
    m_frame->RunCommand(Cmd::FileKeyword);
    QWidget* view = m_frame->WindowView(WindowKind::Keyword);
    ASSERT_NE(view, nullptr);
    // The view sits inside an MDI subwindow, and that one carries the maximised state, so the
    // parents are climbed until it is found.
    QWidget* frame = view;
    while (frame && !qobject_cast<QMdiSubWindow*>(frame)) frame = frame->parentWidget();
    ASSERT_NE(frame, nullptr);
    EXPECT_TRUE(frame->isMaximized());
    auto* list = view->findChild<QListWidget*>(QString::number(DlgCFormStichwort::Keywords));
    ASSERT_NE(list, nullptr);
    m_frame->SendUserMessage({UM_SHOW_KEYWORD, 2, 0});
    EXPECT_EQ(list->currentItem()->text(), QStringLiteral("Wald"));
    // This message names the keyword by its text, the one above by its number.
    m_frame->SendUserMessage({UM_KEYWORD_DELETED_ALL, QStringLiteral("Wald"), 0});
    EXPECT_EQ(list->count(), 1);
    // With the list focused, paste is off.
    list->setFocus();
    QCoreApplication::processEvents();
    // Where the platform does not activate the window, the list gets no focus; the check is made
    // only when it has it.
    if (QApplication::focusWidget() == list) {
        EXPECT_FALSE(m_frame->IsCommandEnabled(Cmd::EditPaste));
    }
    // Closing through the frame takes effect at once, without a pass through the event loop.
    m_frame->CloseWindow(WindowKind::Keyword);
    EXPECT_EQ(m_frame->WindowView(WindowKind::Keyword), nullptr);
}

// Cancelling is enough here: the test is about each command reaching its dialog, while the tests
// below look at what two of these dialogs do.
TEST_F(CatalogCommandsFrameTest, AssignmentAndContentTreeCommandsOpenTheirDialogs) {
    const std::pair<int, const char*> commands[] = {
        {Cmd::AliasToKeyword, "CDiaAliasStichwort"},
        {Cmd::KeywordToAlias, "CDiaStichwortAlias"},
        {Cmd::ContentTree, "CDiaContentTree"},
        {Cmd::KeywordTreeToContents, "CDiaContentMerge"},
    };
    for (const auto& [id, name] : commands) {
        EXPECT_TRUE(m_frame->IsCommandEnabled(id)) << name;
        bool opened = false;
        test::WhenModalNamed(QString::fromLatin1(name), [&opened](CDialogBase& dialog) {
            opened = true;
            dialog.EndDialog(IDCANCEL);
        });
        m_frame->RunCommand(id);
        EXPECT_TRUE(opened) << name;
    }
}

// A picture window that notes the messages it receives.
class CRecordingView : public QWidget, public CUserMessageReceiver {
  public:
    explicit CRecordingView(std::vector<int>* received) : m_received(received) {}
    qintptr OnUserMessage(const CUserMessage& message) override {
        // Only the message number is noted, since the test counts arrivals and does not look at
        // the parameters.
        m_received->push_back(message.message);
        return 0;
    }

  private:
    // Borrowed from the test, which clears it before each run of the dialog.
    std::vector<int>* m_received;
};

// The merge dialog runs twice over one keyword node, first confirmed without a change, then with
// the node deleted. Only the second run may send UM_RELOAD_KEYWORD_TREE, and just once. The order
// matters: after the deletion there is no node left to delete.
TEST_F(CatalogCommandsFrameTest, TheMergeReloadsThePictureWindowsKeywordTreeAfterItChangedIt) {
    AddKeyword(1, "Baum");
    Exec(
        "INSERT INTO Tbl_KeywordTree (KT_Nr, KT_NrParent, KT_Level, KT_SortID, KT_NrStichwort, KT_Name) "
        "VALUES (1, 0, 1, 1, 1, 'Baum')");
    std::vector<int> received;
    // The picture window as the program registers it, its view a recorder.
    RegisterMainWindowCommands(*m_frame, appData);
    // The entry is copied with all its settings and only create is exchanged, so the frame treats
    // the recorder as its picture window.
    CWindowEntry picture = *m_frame->Windows().Entry(WindowKind::Picture);
    picture.create = [&received]() -> QWidget* { return new CRecordingView(&received); };
    m_frame->AddWindow(picture);
    // The window has to be open, or there would be no view to note the message.
    ASSERT_TRUE(m_frame->OpenWindow(WindowKind::Picture));
    for (bool change : {false, true}) {
        SCOPED_TRACE(change ? "keyword node deleted" : "nothing changed");
        received.clear();
        test::WhenModalNamed(QStringLiteral("CDiaContentMerge"), [change](CDialogBase& dialog) {
            auto* tree = dialog.findChild<QTreeWidget*>(QString::number(DlgCDiaContentMerge::KeywordTree));
            const QDeadlineTimer deadline(5000);
            // The tree may be filled after the dialog has opened, so events are run until the root
            // is there. The deadline of five seconds keeps a tree that stays empty from holding up
            // the test for good.
            while (tree->topLevelItemCount() == 0 && !deadline.hasExpired())
                QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
            if (change) {
                // The keyword nodes hang below the root; Baum is its first child.
                tree->setCurrentItem(tree->topLevelItem(0)->child(0));
                test::Click(dialog, DlgCDiaContentMerge::LeftDelete);  // Yes
            }
            test::Click(dialog, IDOK);
        });
        m_frame->RunCommand(Cmd::KeywordTreeToContents);
        // Other messages may arrive too, so only this one is counted.
        EXPECT_EQ(std::count(received.begin(), received.end(), int(UM_RELOAD_KEYWORD_TREE)), change ? 1 : 0);
    }
    // The deletion has to reach the database, not just the tree on the screen.
    EXPECT_EQ(Value("SELECT COUNT(*) FROM Tbl_KeywordTree"), 0);
}

// The content tree shown: folder 0 from the main frame, the folder window's own folder from its button and
// from the command while it is active.
TEST_F(CatalogCommandsFrameTest, TheContentTreeEditorShowsTheFolderOfItsCaller) {
    RegisterMainWindowCommands(*m_frame, appData);
    // OR REPLACE covers a folder of the same number that the archive may already hold.
    Exec("INSERT OR REPLACE INTO Tbl_Folder (FO_Nr, FO_Name) VALUES (0, 'Main'), (5, 'Reisen')");
    // One entry per folder, Natur in 0 and Rom in 5, so the text of the tree tells which folder
    // the dialog was opened for.
    Exec(
        "INSERT INTO Tbl_Content (CO_Level, CO_NrParent, CO_SortID, CO_Name, CO_NrFolder, CO_NrStichwort) "
        "VALUES (1, 0, 1, 'Natur', 0, -1), (1, 0, 1, 'Rom', 5, -1)");
    // Returns the dialog's tree as text for whichever way of opening it is passed in. open()
    // blocks until the handler has read the tree and cancelled, so text is filled when it returns.
    // Children stand in brackets: Inhalt[Natur] is the root with one entry.
    const auto shown = [this](const std::function<void()>& open) {
        QString text;
        test::WhenModalNamed(QStringLiteral("CDiaContentTree"), [&text](CDialogBase& dialog) {
            auto* tree = dialog.findChild<QTreeWidget*>();
            const QDeadlineTimer deadline(5000);
            while (tree->topLevelItemCount() == 0 && !deadline.hasExpired())
                QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
            text = test::TreeText(*tree);
            dialog.EndDialog(IDCANCEL);
        });
        open();
        return text;
    };
    EXPECT_EQ(shown([this] { m_frame->RunCommand(Cmd::ContentTree); }), QStringLiteral("Inhalt[Natur]"));

    m_frame->RunCommand(Cmd::FilePictureFolder);
    QWidget* folder = m_frame->WindowView(WindowKind::Folder);
    ASSERT_NE(folder, nullptr);
    auto* combo = folder->findChild<QComboBox*>(QString::number(DlgCFormFolder::Combo));
    // The items of the combo box carry the folder number as data, so the folder is found by 5 and
    // not by its position.
    combo->setCurrentIndex(combo->findData(5));
    auto* button = folder->findChild<QAbstractButton*>(QString::number(DlgCFormFolder::Content));
    ASSERT_TRUE(button->isEnabled());
    EXPECT_EQ(shown([button] { button->click(); }), QStringLiteral("Inhalt[Rom]"));
    // The window is already open, so this only activates it; the command then takes folder 5 from
    // it instead of folder 0 as at the start.
    m_frame->OpenWindow(WindowKind::Folder);  // active again
    EXPECT_EQ(shown([this] { m_frame->RunCommand(Cmd::ContentTree); }), QStringLiteral("Inhalt[Rom]"));
}

}  // namespace
}  // namespace zv
