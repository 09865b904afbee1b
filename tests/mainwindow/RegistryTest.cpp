#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QMenu>
#include <QStyle>
#include <set>

#include "CMainFrame.h"
#include "CSettingsStore.h"
#include "CommandIds.h"
#include "LookScope.h"
#include "LowerLibrary.h"
#include "ScriptedServices.h"
#include "TestFiles.h"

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
    QAction* objects = MenuItem(Cmd::FileObject);
    ASSERT_NE(import, nullptr);
    ASSERT_NE(objects, nullptr);
    EXPECT_FALSE(import->isEnabled());
    EXPECT_FALSE(objects->isEnabled());

    CLowerLibraryLog log;
    RegisterLowerLibrary(*frame, log);
    EXPECT_TRUE(import->isEnabled());
    EXPECT_TRUE(objects->isEnabled());
    // The command's action, made before the registration, takes the command's picture.
    EXPECT_EQ(Picture(import->icon()),
              Picture(QApplication::style()->standardIcon(QStyle::SP_DialogOpenButton)));

    // The menu item runs the command, which opens the library's window through the frame; the window's
    // own step after opening runs once, with the new view.
    import->trigger();
    EXPECT_EQ(log.commandRuns, 1);
    ASSERT_TRUE(frame->Windows().IsOpen(WindowKind::Object));
    QWidget* view = frame->WindowView(WindowKind::Object);
    EXPECT_NE(qobject_cast<QLabel*>(view), nullptr);
    EXPECT_EQ(log.openedViews, std::vector<QWidget*>{view});
    EXPECT_EQ(frame->Windows().Frame(WindowKind::Object)->windowTitle(), QStringLiteral("Objekt"));
    EXPECT_EQ(frame->Windows().Frame(WindowKind::Object)->size(), QSize(320, 290));

    // The kind's opening command brings the open window forward without making it again.
    objects->trigger();
    EXPECT_EQ(log.openedViews.size(), 1u);
    EXPECT_EQ(frame->WindowView(WindowKind::Object), view);

    // The command's condition holds on every path, the direct one included.
    log.enabled = false;
    frame->UpdateCommandStates();
    EXPECT_FALSE(import->isEnabled());
    frame->RunCommand(Cmd::ImportDigitalPictures);
    EXPECT_EQ(log.commandRuns, 1);

    // Closed through the frame, the window opens anew from its entry.
    frame->CloseWindow(WindowKind::Object);
    EXPECT_FALSE(frame->Windows().IsOpen(WindowKind::Object));
    objects->trigger();
    EXPECT_EQ(log.openedViews.size(), 2u);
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
