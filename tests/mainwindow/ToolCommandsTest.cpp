#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QAction>

#include "../core/FakePasswordVault.h"
#include "CAppData.h"
#include "CArchiveSchema.h"
#include "CConnectionRegistry.h"
#include "CDialogBase.h"
#include "CFormFolder.h"
#include "CMainFrame.h"
#include "CommandIds.h"
#include "DialogDriver.h"
#include "MainWindowCommands.h"
#include "ScriptedServices.h"
#include "TestEnvironment.h"
#include "ToolCommands.h"
#include "WinTypes.h"

namespace zv {
namespace {

TEST(ToolCommands, NavigatorOperationsStartTheirCommands) {
    const int expected[] = {Cmd::ImportDigitalPictures, Cmd::QuickSearch, Cmd::FilePicture,
                            Cmd::FileLightTable,        Cmd::FileKeyword, Cmd::SaveWindowPlacements};
    for (int op = 0; op < 6; ++op) EXPECT_EQ(NavigatorCommand(op), expected[op]) << op;
    EXPECT_EQ(NavigatorCommand(-1), 0);
    EXPECT_EQ(NavigatorCommand(6), 0);
}

TEST(ToolCommands, TheMainFrameOpensTheFolderWindowAndTheTools) {
    test::CScriptedServices services;
    CAppData appData(std::make_unique<test::FakePasswordVault>());
    appData.SetDatabasePath(test::TestHome() + QStringLiteral("/tools.db"));
    CArchiveSchema::CreateDatabase(appData.GetDatabasePath());
    CMainFrame frame(appData.GetSettingsStore(), QString());
    ASSERT_TRUE(frame.LoadFrame());
    EXPECT_FALSE(frame.IsCommandEnabled(Cmd::DateCopy));
    EXPECT_TRUE(frame.CommandActions(Cmd::Navigator).first()->toolTip().isEmpty());
    RegisterMainWindowCommands(frame, appData);
    // The navigator's tool-bar button, made with the frame, takes the text its registration gives.
    EXPECT_EQ(frame.CommandActions(Cmd::Navigator).first()->toolTip(), QStringLiteral("Navigator"));
    EXPECT_TRUE(frame.IsCommandEnabled(Cmd::FilePictureFolder));
    EXPECT_TRUE(frame.IsCommandEnabled(Cmd::DateCopy));
    EXPECT_TRUE(frame.IsCommandEnabled(Cmd::Navigator));

    frame.RunCommand(Cmd::FilePictureFolder);
    EXPECT_NE(dynamic_cast<CFormFolder*>(frame.Windows().View(WindowKind::Folder)), nullptr);

    // Cancel leaves the windows open; after the copy the windows with the old dates close.
    for (const int button : {static_cast<int>(IDCANCEL), 1843}) {
        test::WhenModal([button](CDialogBase& d) {
            EXPECT_EQ(d.windowTitle(), QStringLiteral("'Datum Zusatz' in 'Datum' kopieren"));
            d.Item<QAbstractButton>(button)->click();
        });
        frame.RunCommand(Cmd::DateCopy);
        EXPECT_EQ(frame.Windows().IsOpen(WindowKind::Folder), button == IDCANCEL) << button;
    }

    test::WhenModal([](CDialogBase& d) {
        d.Item<QAbstractButton>(1901)->click();
        d.Item<QAbstractButton>(IDOK)->click();
    });
    frame.RunCommand(Cmd::Navigator);
    EXPECT_EQ(appData.GetSettingsNavigator().GetOperation(), 2);
    CConnectionRegistry::Close(appData.GetDatabasePath());
}

}  // namespace
}  // namespace zv
