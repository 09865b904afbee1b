/*
 * Exercises the viewer program at three levels: its frame resource loaded on its own, the
 * application object started in this process, and the built executable run on an export folder.
 * What one start saves is seen by the next, so the about box test starts the application three
 * times on one temporary folder. Dialogs are answered by a script armed before the call that opens
 * them, because that call does not return until the dialog is closed.
 */
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "CAboutDlg.h"
#include "CFrameResource.h"
#include "CMainFrame.h"
#include "CZvViewApp.h"
#include "DialogDriver.h"
#include "LookScope.h"
#include "ScriptedServices.h"
#include "TestEnvironment.h"
#include "ViewerCommandIds.h"
#include "ViewerDlgCAboutDlg.h"
#include "ViewerExport.h"
#include "ViewerProcess.h"
#include "WinTypes.h"

namespace zv::viewer {
namespace {

using fixture::ViewerExport;

// Load is asserted, since the checks after it mean nothing without a resource; the rest are
// expectations, so a wrong menu does not hide a wrong tool bar.
TEST(ViewerProgram, FrameResourceHoldsTheMenuAndToolBar) {
    CFrameResource frame;
    QString error;
    ASSERT_TRUE(frame.Load(QStringLiteral("ViewerFrame128"), &error)) << error.toStdString();
    EXPECT_TRUE(frame.MnemonicClashes().isEmpty())
        << frame.MnemonicClashes().join(QLatin1Char('\n')).toStdString();
    QStringList menus;
    for (const CMenuEntry& entry : frame.Menu()) menus << entry.text;
    EXPECT_EQ(menus,
              QStringList({"&Datei", "&Bearbeiten", "B&ild", "&Suche", "&Ansicht", "&Optionen", "&?"}));
    const std::vector<int> toolBar = {Cmd::QuickSearch,
                                      0,
                                      Cmd::EditCopy,
                                      Cmd::CopyPictureFile,
                                      0,
                                      Cmd::PictureProperties,
                                      0,
                                      Cmd::FirstPicture,
                                      Cmd::TenBack,
                                      Cmd::OneBack,
                                      Cmd::OneForward,
                                      Cmd::TenForward,
                                      Cmd::LastPicture,
                                      0,
                                      Cmd::ShowDetailPicture,
                                      Cmd::ShowPreviewPicture,
                                      0,
                                      Cmd::HelpCurrentWindow};
    // Whole lists are compared, so the order counts and so do the zeros between the groups of
    // commands.
    EXPECT_EQ(frame.ToolBar(), toolBar);
    // Needs consecutive ids from LookWindows2000 to LookWindows7; each look must be found exactly
    // once.
    for (int look = Cmd::LookWindows2000; look <= Cmd::LookWindows7; ++look)
        EXPECT_EQ(frame.FindItems(look).size(), 1U) << look;
}

// Ticks or clears "Nach dem Programmstart nicht mehr anzeigen." and closes the box with OK.
void AnswerAbout(bool dontShow, int* shown) {
    // Only arms the answer and returns. It runs when a dialog comes up later, so shown must still
    // exist by then; the counter proves that a box really appeared.
    zv::test::WhenModal([dontShow, shown](CDialogBase& d) {
        ++*shown;
        EXPECT_EQ(d.windowTitle(), QStringLiteral("Info über ZELVORIA Viewer"));
        d.Item<QCheckBox>(DlgCAboutDlg::DontShowAtStart)->setChecked(dontShow);
        zv::test::Click(d, IDOK);
    });
}

// Follows one setting over three starts: ticked in the first (count 1), obeyed by the second,
// cleared there through the menu (count 2), so that the third shows the box again (count 3).
TEST(ViewerProgram, AboutBoxAtStartUntilSwitchedOff) {
    const zv::test::LookScope look;
    const zv::test::CScriptedServices services;
    const QTemporaryDir folder;
    int shown = 0;
    {
        CZvViewApp app(folder.path());
        AnswerAbout(true, &shown);
        ASSERT_TRUE(app.InitInstance());
        EXPECT_EQ(shown, 1);
    }
    {
        CZvViewApp app(folder.path());
        // No answer is armed for this start, because no box may open.
        ASSERT_TRUE(app.InitInstance());
        EXPECT_EQ(shown, 1);  // switched off
        // The menu command shows it all the same, and can switch it on again.
        AnswerAbout(false, &shown);
        app.MainFrame()->RunCommand(Cmd::AppAbout);
        EXPECT_EQ(shown, 2);
    }
    CZvViewApp app(folder.path());
    AnswerAbout(false, &shown);
    ASSERT_TRUE(app.InitInstance());
    EXPECT_EQ(shown, 3);
    EXPECT_TRUE(CZvViewApp::IsImagingComponentInstalled());
}

TEST(ViewerProgram, TheProgramListsAnExportFromAReadOnlyFolder) {
    const QTemporaryDir root;
    const QString folder = QDir(root.path()).filePath(QStringLiteral("cd"));
    QDir().mkpath(folder);
    ASSERT_TRUE(
        QFile::copy(QStringLiteral(ZV_VIEWER_PROGRAM), QDir(folder).filePath(QStringLiteral("ZvView"))));
    ViewerExport data;
    data.infoText = QStringLiteral("Fotos 2024");
    data.pictures = {ViewerExport::Pic(3, "B-3", "x.jpg", "Hafen", "Boote"),
                     ViewerExport::Pic(4, "B-4", "y.jpg", "Berg", "Gipfel")};
    data.WriteTo(folder);
    fixture::WriteJpeg(QDir(folder).filePath(QStringLiteral("pics/x.jpg")), 20, 10, 0x0000ff);
    fixture::WriteJpeg(QDir(folder).filePath(QStringLiteral("pics/y.jpg")), 20, 10, 0x00ff00);
    // Set after the last file is written. Declared after root, so it is destroyed before root
    // removes the directory.
    const zv::test::CReadOnlyFolder readOnly(folder);
    const QStringList before = zv::test::FileListing(folder);

    // Lies beside the export folder, not in it, so the read-only state does not cover it.
    const QString home = QDir(root.path()).filePath(QStringLiteral("home"));
    QDir().mkpath(home);
    QString error;
    const QStringList lines =
        zv::test::RunViewerForReport(QDir(folder).filePath(QStringLiteral("ZvView")), home, &error);
    // One line for the info text, two for the pictures, one for the tree and one for the shown
    // picture make 5. Asserted because the indexes below need them.
    ASSERT_EQ(lines.size(), 5) << error.toStdString();
    EXPECT_EQ(lines[0], QStringLiteral("Fotos 2024"));
    EXPECT_EQ(lines[1], QStringLiteral("B-3\t\tHafen\tBoote\t"));
    EXPECT_EQ(lines[2], QStringLiteral("B-4\t\tBerg\tGipfel\t"));
    EXPECT_EQ(lines[3], QStringLiteral("tree\tAlle Bilder"));
    EXPECT_EQ(lines[4], QStringLiteral("picture\t") + QDir(folder).filePath(QStringLiteral("pics/x.jpg")));
    // The run may neither add nor remove anything in the export folder.
    EXPECT_EQ(zv::test::FileListing(folder), before);
}

}  // namespace
}  // namespace zv::viewer
