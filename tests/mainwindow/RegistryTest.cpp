#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QMenu>
#include <QStyle>
#include <set>

#include "CLogFile.h"
#include "CMainFrame.h"
#include "CSettingsStore.h"
#include "CommandIds.h"
#include "LookScope.h"
#include "LowerLibrary.h"
#include "ScriptedServices.h"
#include "TestEnvironment.h"
#include "TestFiles.h"
#include "WinTypes.h"

namespace zv {
namespace {

class RegistryTest : public ::testing::Test {
  protected:
    void SetUp() override {
        frame = std::make_unique<CMainFrame>(store, test::MakeTempFolder(QStringLiteral("program")));
        ASSERT_TRUE(frame->LoadFrame());
        frame->resize(1024, 768);
        frame->show();
    }

    // The item of the command in the menu bar's menus, as the user chooses it.
    QAction* MenuItem(int id) const {
        for (QAction* action : frame->CommandActions(id))
            for (QObject* widget : action->associatedObjects())
                if (qobject_cast<QMenu*>(widget)) return action;
        return nullptr;
    }
    static QImage Picture(const QIcon& icon) { return icon.pixmap(16, 16).toImage(); }

    test::CScriptedServices services;
    CSettingsStore store;
    test::LookScope look;  // the frame gives the whole application its look
    std::unique_ptr<CMainFrame> frame;
};

TEST_F(RegistryTest, ALibraryBelowTheMainWindowAddsACommandAndAWindow) {
    QAction* import = MenuItem(Cmd::ImportDigitalPictures);
    QAction* importWindow = MenuItem(OpeningCommand(kLowerImportWindow));
    ASSERT_NE(import, nullptr);
    ASSERT_NE(importWindow, nullptr);
    EXPECT_FALSE(import->isEnabled());
    EXPECT_FALSE(importWindow->isEnabled());

    CLowerLibraryLog log;
    RegisterLowerLibrary(*frame, log);
    EXPECT_TRUE(import->isEnabled());
    EXPECT_TRUE(importWindow->isEnabled());
    // The command's action, made before the registration, takes the command's picture.
    EXPECT_EQ(Picture(import->icon()),
              Picture(QApplication::style()->standardIcon(QStyle::SP_DialogOpenButton)));

    // The menu item runs the command, which opens the library's window through the frame; the window's
    // own step after opening runs once, with the new view.
    import->trigger();
    EXPECT_EQ(log.commandRuns, 1);
    ASSERT_TRUE(frame->Windows().IsOpen(kLowerImportWindow));
    QWidget* view = frame->WindowView(kLowerImportWindow);
    EXPECT_NE(qobject_cast<QLabel*>(view), nullptr);
    EXPECT_EQ(log.openedViews, std::vector<QWidget*>{view});
    EXPECT_EQ(frame->Windows().Frame(kLowerImportWindow)->windowTitle(), QStringLiteral("Import"));
    EXPECT_EQ(frame->Windows().Frame(kLowerImportWindow)->size(), QSize(330, 280));

    // The kind's opening command brings the open window forward without making it again.
    importWindow->trigger();
    EXPECT_EQ(log.openedViews.size(), 1u);
    EXPECT_EQ(frame->WindowView(kLowerImportWindow), view);

    // The command's condition holds on every path, the direct one included.
    log.enabled = false;
    frame->UpdateCommandStates();
    EXPECT_FALSE(import->isEnabled());
    frame->RunCommand(Cmd::ImportDigitalPictures);
    EXPECT_EQ(log.commandRuns, 1);

    // Closed through the frame, the window opens anew from its entry.
    frame->CloseWindow(kLowerImportWindow);
    EXPECT_FALSE(frame->Windows().IsOpen(kLowerImportWindow));
    importWindow->trigger();
    EXPECT_EQ(log.openedViews.size(), 2u);
}

// A kind that no table of the main window knows is placed, saved, routed to and closed as the program's own
// kinds are, in the section its entry names.
TEST_F(RegistryTest, ALibrarysOwnWindowKindIsPlacedSavedAndClosed) {
    const QString section = QStringLiteral("Window Lower Import");
    store.PutString(section, QStringLiteral("X1"), QStringLiteral("15"));
    store.PutString(section, QStringLiteral("Y1"), QStringLiteral("25"));
    store.PutString(section, QStringLiteral("X2"), QStringLiteral("415"));
    store.PutString(section, QStringLiteral("Y2"), QStringLiteral("325"));
    CLowerLibraryLog log;
    RegisterLowerLibrary(*frame, log);
    ASSERT_EQ(frame->Windows().Kinds(), std::vector<WindowKind>{kLowerImportWindow});

    frame->RunCommand(OpeningCommand(kLowerImportWindow));
    CFrameBase* window = frame->Windows().Frame(kLowerImportWindow);
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->geometry(), QRect(15, 25, 400, 300));
    EXPECT_EQ(window->HelpTopic(), 12);

    // Its messages reach it while it is open; the others and its own closed message do not.
    frame->SendUserMessage({UM_RELOAD_MEDIA, 0, 0});
    frame->SendUserMessage({UM_SHOW_KEYWORD, -1, 0});
    EXPECT_EQ(log.received, std::vector<int>{UM_RELOAD_MEDIA});

    window->setGeometry(40, 50, 300, 200);
    frame->RunCommand(Cmd::SaveWindowPlacements);
    EXPECT_EQ(store.GetString(section, QStringLiteral("X1")), QStringLiteral("40"));
    EXPECT_EQ(store.GetString(section, QStringLiteral("Y2")), QStringLiteral("250"));
    EXPECT_EQ(store.GetInt(section, QStringLiteral("Maximized"), -1), 0);

    // Its closed message with wParam 1 destroys it; opened again it takes the saved placement.
    frame->SendUserMessage({UM_LOWER_IMPORT_CLOSED, 1, 0});
    EXPECT_FALSE(frame->Windows().IsOpen(kLowerImportWindow));
    EXPECT_TRUE(frame->findChildren<CFrameBase*>().isEmpty());
    frame->SendUserMessage({UM_RELOAD_MEDIA, 0, 0});
    EXPECT_EQ(log.received, std::vector<int>{UM_RELOAD_MEDIA});
    frame->RunCommand(OpeningCommand(kLowerImportWindow));
    ASSERT_TRUE(frame->Windows().IsOpen(kLowerImportWindow));
    EXPECT_EQ(frame->Windows().Frame(kLowerImportWindow)->geometry(), QRect(40, 50, 300, 200));

    // The close box: the frame forgets it by itself. Open at the end, it opens at the next start.
    frame->Windows().Frame(kLowerImportWindow)->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(frame->Windows().IsOpen(kLowerImportWindow));
    frame->RunCommand(OpeningCommand(kLowerImportWindow));
    services.messageBoxes.Answer(IDNO);
    frame->close();
    EXPECT_EQ(store.GetInt(section, QStringLiteral("OpenAtStart"), -1), 1);
}

// A user message that no registered window receives and the frame does not take is written to the log.
TEST_F(RegistryTest, AMessageNoWindowReceivesIsLogged) {
    CLogFile::GetInstance().SetPath(test::TestHome() + QStringLiteral("/registry-log.txt"));
    CLogFile::GetInstance().Clear();
    CLowerLibraryLog log;
    RegisterLowerLibrary(*frame, log);
    const struct {
        int message;
        bool logged;
    } cases[] = {
        {UM_RELOAD_MEDIA, false},      // the lower window receives it (closed now: ignored)
        {UM_SHOW_NEW_PICTURES, true},  // the picture window would; it is not registered
        {UM_SHOW_HELP, false},         // the frame's own
    };
    for (const auto& c : cases) {
        frame->SendUserMessage({c.message, 0, 0});
        const QString text = QString::fromUtf8(test::ReadFile(CLogFile::GetInstance().GetPath()));
        EXPECT_EQ(text.contains(QStringLiteral("user message 0x%1").arg(c.message, 0, 16)), c.logged)
            << c.message;
    }
}

// Without any library, only the frame's own commands that need no window are enabled; the tool-bar
// buttons of commands that windows handle are not.
TEST_F(RegistryTest, TheBareFrameEnablesItsOwnWindowlessCommandsOnly) {
    const std::set<int> expected = {32933, 32934, 32935, 32936, 32937, 32938, 32939, 32940,
                                    32941, 32942, 32943, 32786, 32951, 32825, 32822, 32823,
                                    32954, 57664, 57606, 57665, 57634, 57635, 57637, 57643};
    std::set<int> enabled;
    std::set<int> all;
    for (QAction* action : frame->findChildren<QAction*>()) {
        const int id = action->data().toInt();
        if (id == 0) continue;
        all.insert(id);
        if (action->isEnabled()) enabled.insert(id);
    }
    EXPECT_EQ(enabled, expected);
    for (int toolBarOnly : {57603, 32814, 32815, 32887, 32864, 32895}) EXPECT_TRUE(all.count(toolBarOnly));
}

TEST_F(RegistryTest, ALaterEntryReplacesTheFramesOwn) {
    std::vector<int> run;
    frame->AddCommand(
        {.id = 32951, .run = [&run] { run.push_back(32951); }, .enabled = [] { return false; }});
    EXPECT_FALSE(MenuItem(32951)->isEnabled());
    frame->RunCommand(Cmd::ResetWindowPlacements);
    EXPECT_TRUE(run.empty());
    frame->AddCommand({.id = 32951, .run = [&run] { run.push_back(32951); }});
    MenuItem(32951)->trigger();
    EXPECT_EQ(run, std::vector<int>{32951});
    // A command without a run only gives the tool-bar look: it stays disabled.
    frame->AddCommand({.id = 32951, .icon = QStyle::SP_TrashIcon});
    EXPECT_FALSE(MenuItem(32951)->isEnabled());
    EXPECT_EQ(Picture(MenuItem(32951)->icon()),
              Picture(QApplication::style()->standardIcon(QStyle::SP_TrashIcon)));
}

}  // namespace
}  // namespace zv
