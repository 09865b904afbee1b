/*
 * Tests the navigator, folder and date copy commands on a real main frame with a newly created
 * database. Each test loads the frame first and registers the commands after that, then sets up
 * the answer to a dialog with WhenModal before it runs the command that opens it. The first test
 * puts plain widgets and recording commands into the frame to watch the order of events; the
 * second uses the registered folder window. Each test has a database file of its own and closes
 * its connection at the end.
 */
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QAction>

#include "CAppData.h"
#include "CArchiveSchema.h"
#include "CConnectionRegistry.h"
#include "CDialogBase.h"
#include "CFormFolder.h"
#include "CMainFrame.h"
#include "CommandIds.h"
#include "DialogDriver.h"
#include "DlgCDiaNavigator.h"
#include "FakePasswordVault.h"
#include "LookScope.h"
#include "MainWindowCommands.h"
#include "ProgramWindows.h"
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
    test::LookScope look;  // the frame gives the whole application its look
    CMainFrame frame(appData.GetSettingsStore(), QString());
    ASSERT_TRUE(frame.LoadFrame());
    RegisterMainWindowCommands(frame, appData);
    // Plain widgets are enough here, as the test asks only which windows are open and not what
    // they show.
    test::AddProgramWindows(frame, [](WindowKind) { return new QWidget; });
    // Each command run, with whether the picture window was open at that moment.
    std::vector<std::pair<int, bool>> run;
    // Added after RegisterMainWindowCommands, so that choosing one of these in the navigator
    // reaches the recorder. The id is captured by value because the loop variable is gone when the
    // command runs.
    for (int id : {Cmd::ImportDigitalPictures, Cmd::QuickSearch, Cmd::SaveWindowPlacements})
        frame.AddCommand({.id = id, .run = [&run, &frame, id] {
                              run.emplace_back(id, frame.Windows().IsOpen(WindowKind::Picture));
                          }});
    using K = WindowKind;
    // For each navigator button: the commands expected to run, each with whether the picture
    // window was already open, and the windows open afterwards. The light table choice runs none
    // of the recorded commands but leaves two windows open, while SaveWindowPlacements runs with
    // the picture window closed and opens nothing.
    const struct {
        int button;
        std::vector<std::pair<int, bool>> commands;
        std::vector<WindowKind> open;
    } cases[] = {
        {DlgCDiaNavigator::RadioDigitaleFotosImportieren, {{Cmd::ImportDigitalPictures, true}}, {K::Picture}},
        {DlgCDiaNavigator::RadioDigitaleFotosSuchen, {{Cmd::QuickSearch, true}}, {K::Picture}},
        {DlgCDiaNavigator::RadioBilddatenAnzeigenUnd, {}, {K::Picture}},
        {DlgCDiaNavigator::RadioLeuchtpultOeffnen, {}, {K::Picture, K::LightTable}},
        {DlgCDiaNavigator::RadioStichworteBearbeiten, {}, {K::Keyword}},
        {DlgCDiaNavigator::RadioPositionGroesseAller, {{Cmd::SaveWindowPlacements, false}}, {}},
    };
    for (const auto& c : cases) {
        // Each case must start with no window open. Otherwise the picture window from an earlier
        // case would make the recorded flag true by itself, and would still be listed when the
        // keyword case expects its own window alone.
        for (WindowKind kind : frame.Windows().Kinds()) frame.Windows().Forget(kind, true);
        run.clear();
        test::WhenModal([&c](CDialogBase& d) {
            d.Item<QAbstractButton>(c.button)->click();
            d.Item<QAbstractButton>(IDOK)->click();
        });
        frame.RunCommand(Cmd::Navigator);
        EXPECT_EQ(run, c.commands) << c.button;
        // Collected in the order of Kinds(), so the expected lists must name their windows in that
        // order too, the picture window before the light table.
        std::vector<WindowKind> open;
        for (WindowKind kind : frame.Windows().Kinds())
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
    test::LookScope look;  // the frame gives the whole application its look
    CMainFrame frame(appData.GetSettingsStore(), QString());
    ASSERT_TRUE(frame.LoadFrame());
    // Checked before registration, so that the same questions asked again below show what
    // registration changes: the command becomes enabled and the tool tip is filled.
    EXPECT_FALSE(frame.IsCommandEnabled(Cmd::DateCopy));
    EXPECT_TRUE(frame.CommandActions(Cmd::Navigator).first()->toolTip().isEmpty());
    RegisterMainWindowCommands(frame, appData);
    // The navigator's tool-bar button, made with the frame, takes the text its registration gives.
    EXPECT_EQ(frame.CommandActions(Cmd::Navigator).first()->toolTip(), QStringLiteral("Navigator"));
    EXPECT_TRUE(frame.IsCommandEnabled(Cmd::FilePictureFolder));
    EXPECT_TRUE(frame.IsCommandEnabled(Cmd::DateCopy));
    EXPECT_TRUE(frame.IsCommandEnabled(Cmd::Navigator));

    frame.RunCommand(Cmd::FilePictureFolder);
    // The cast proves that the command opened the real folder view, since View alone would also
    // return another widget.
    EXPECT_NE(dynamic_cast<CFormFolder*>(frame.Windows().View(WindowKind::Folder)), nullptr);

    // Cancel leaves the windows open; after the copy the windows with the old dates close.
    for (const int button : {static_cast<int>(IDCANCEL), 1843}) {
        // The handler presses the button by its id, captured by value. Cancel has to be the first
        // of the two, because the other button closes the folder window that the Cancel round
        // expects to find open.
        test::WhenModal([button](CDialogBase& d) {
            EXPECT_EQ(d.windowTitle(), QStringLiteral("'Datum Zusatz' in 'Datum' kopieren"));
            d.Item<QAbstractButton>(button)->click();
        });
        frame.RunCommand(Cmd::DateCopy);
        EXPECT_EQ(frame.Windows().IsOpen(WindowKind::Folder), button == IDCANCEL) << button;
    }

    test::WhenModal([](CDialogBase& d) {
        d.Item<QAbstractButton>(DlgCDiaNavigator::RadioBilddatenAnzeigenUnd)->click();
        d.Item<QAbstractButton>(IDOK)->click();
    });
    frame.RunCommand(Cmd::Navigator);
    // The choice confirmed with OK is also kept in the navigator settings, as operation 2 for this
    // button.
    EXPECT_EQ(appData.GetSettingsNavigator().GetOperation(), 2);
    CConnectionRegistry::Close(appData.GetDatabasePath());
}

}  // namespace
}  // namespace zv
