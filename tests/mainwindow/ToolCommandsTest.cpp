#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QAction>

#include "CAppData.h"
#include "CArchiveSchema.h"
#include "CConnectionRegistry.h"
#include "CDialogBase.h"
#include "CFormFolder.h"
#include "CMainFrame.h"
#include "DialogDriver.h"
#include "FakePasswordVault.h"
#include "MainWindowCommands.h"
#include "ScriptedServices.h"
#include "TestEnvironment.h"
#include "ToolCommands.h"
#include "WinTypes.h"
#include "WindowKinds.h"

namespace zv {
namespace {

// The navigator's choice opens the picture window first where the choice needs it; the light table is
// enabled only beside the picture window.
TEST(ToolCommands, NavigatorChoicesOpenThePictureWindowFirst) {
    test::CScriptedServices services;
    CAppData appData(std::make_unique<test::FakePasswordVault>());
    appData.SetDatabasePath(test::TestHome() + QStringLiteral("/navigator.db"));
    CArchiveSchema::CreateDatabase(appData.GetDatabasePath());
    CMainFrame frame(appData.GetSettingsStore(), QString());
    ASSERT_TRUE(frame.LoadFrame());
    RegisterMainWindowCommands(frame, appData);
    for (WindowKind kind : kAllWindowKinds)
        frame.AddWindow({.kind = kind, .create = [] { return new QWidget; }});
    // Each command run, with whether the picture window was open at that moment.
    std::vector<std::pair<int, bool>> run;
    for (int id : {32845, 32843, 32786})
        frame.AddCommand({.id = id, .run = [&run, &frame, id] {
                              run.emplace_back(id, frame.Windows().IsOpen(WindowKind::Picture));
                          }});
    using K = WindowKind;
    const struct {
        int button;
        std::vector<std::pair<int, bool>> commands;
        std::vector<WindowKind> open;
    } cases[] = {
        {1896, {{32845, true}}, {K::Picture}},
        {1900, {{32843, true}}, {K::Picture}},
        {1901, {}, {K::Picture}},
        {1903, {}, {K::Picture, K::LightTable}},
        {1902, {}, {K::Keyword}},
        {1905, {{32786, false}}, {}},
    };
    for (const auto& c : cases) {
        for (WindowKind kind : kAllWindowKinds) frame.Windows().Forget(kind, true);
        run.clear();
        test::WhenModal([&c](CDialogBase& d) {
            d.Item<QAbstractButton>(c.button)->click();
            d.Item<QAbstractButton>(IDOK)->click();
        });
        frame.RunCommand(32895);
        EXPECT_EQ(run, c.commands) << c.button;
        std::vector<WindowKind> open;
        for (WindowKind kind : kAllWindowKinds)
            if (frame.Windows().IsOpen(kind)) open.push_back(kind);
        EXPECT_EQ(open, c.open) << c.button;
    }
    CConnectionRegistry::Close(appData.GetDatabasePath());
}

TEST(ToolCommands, TheMainFrameOpensTheFolderWindowAndTheTools) {
    test::CScriptedServices services;
    CAppData appData(std::make_unique<test::FakePasswordVault>());
    appData.SetDatabasePath(test::TestHome() + QStringLiteral("/tools.db"));
    CArchiveSchema::CreateDatabase(appData.GetDatabasePath());
    CMainFrame frame(appData.GetSettingsStore(), QString());
    ASSERT_TRUE(frame.LoadFrame());
    EXPECT_FALSE(frame.IsCommandEnabled(32902));
    EXPECT_TRUE(frame.CommandActions(32895).first()->toolTip().isEmpty());
    RegisterMainWindowCommands(frame, appData);
    // The navigator's tool-bar button, made with the frame, takes the text its registration gives.
    EXPECT_EQ(frame.CommandActions(32895).first()->toolTip(), QStringLiteral("Navigator"));
    EXPECT_TRUE(frame.IsCommandEnabled(32855));
    EXPECT_TRUE(frame.IsCommandEnabled(32902));
    EXPECT_TRUE(frame.IsCommandEnabled(32895));

    frame.RunCommand(32855);
    EXPECT_NE(dynamic_cast<CFormFolder*>(frame.Windows().View(WindowKind::Folder)), nullptr);

    // Cancel leaves the windows open; after the copy the windows with the old dates close.
    for (const int button : {static_cast<int>(IDCANCEL), 1843}) {
        test::WhenModal([button](CDialogBase& d) {
            EXPECT_EQ(d.windowTitle(), QStringLiteral("'Datum Zusatz' in 'Datum' kopieren"));
            d.Item<QAbstractButton>(button)->click();
        });
        frame.RunCommand(32902);
        EXPECT_EQ(frame.Windows().IsOpen(WindowKind::Folder), button == IDCANCEL) << button;
    }

    test::WhenModal([](CDialogBase& d) {
        d.Item<QAbstractButton>(1901)->click();
        d.Item<QAbstractButton>(IDOK)->click();
    });
    frame.RunCommand(32895);
    EXPECT_EQ(appData.GetSettingsNavigator().GetOperation(), 2);
    CConnectionRegistry::Close(appData.GetDatabasePath());
}

}  // namespace
}  // namespace zv
