/*
 * Drives the program's main frame as a user would and checks how its windows affect each other.
 * Commands, user messages and window activation go through the frame, and the results are read
 * from the views it holds. The fixture builds app data, archive and frame anew for each test.
 * Message boxes and modal dialogs are scripted, so an answer or dialog handler must be in place
 * before the command that needs it. Where an effect may arrive through queued Qt events,
 * processEvents runs before the state is read.
 */
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QCoreApplication>
#include <QMdiArea>
#include <QMdiSubWindow>

#include "CAppData.h"
#include "CArchiveSchema.h"
#include "CConnectionRegistry.h"
#include "CDialogBase.h"
#include "CFormBild.h"
#include "CFormImage.h"
#include "CFrameBase.h"
#include "CFrameWiring.h"
#include "CGdViewerCtrl.h"
#include "CMainFrame.h"
#include "CSqliteDatabase.h"
#include "CViewThumbs.h"
#include "CommandIds.h"
#include "DialogDriver.h"
#include "DlgCDiaThumbWizard.h"
#include "FakePasswordVault.h"
#include "LookScope.h"
#include "ScriptedServices.h"
#include "TestFiles.h"
#include "UserMessages.h"
#include "WinTypes.h"

namespace zv {
namespace {

// The program's main frame over an archive of two pictures, with thumbnails on or off.
class ThumbHooksTest : public ::testing::Test {
  protected:
    // Order matters: the frame takes its settings store from the app data and the commands are
    // registered on both, so the app data, its scope and the archive come first. The rows are
    // inserted before the frame exists, so windows opened later can list them. A failed LoadFrame
    // ends SetUp at once; gtest then skips the test body but still runs TearDown.
    void SetUp() override {
        m_appData = std::make_unique<CAppData>(test::NoVault());
        m_scope = std::make_unique<CAppDataScope>(*m_appData);
        const QString folder = test::MakeTempFolder(QStringLiteral("hooks"));
        const QString path = folder + QStringLiteral("/archive.db");
        CArchiveSchema::CreateDatabase(path);
        m_appData->SetDatabasePath(path);
        m_appData->GetOptionThumb().SetFolder(test::MakeTempFolder(QStringLiteral("thumbs")));
        CConnectionRegistry::ForPath(path)->Exec(
            QStringLiteral("INSERT INTO Tbl_Bild (BI_Nr, BI_Nummer) VALUES (1, 'A-1'), (2, 'B-2')"));
        m_frame = std::make_unique<CMainFrame>(m_appData->GetSettingsStore(),
                                               test::MakeTempFolder(QStringLiteral("program")));
        ASSERT_TRUE(m_frame->LoadFrame());
        RegisterProgramCommands(*m_frame, *m_appData);
        m_frame->resize(1280, 1024);
        m_frame->show();
    }
    void TearDown() override {
        // The frame was built on the app data, so it goes while the scope still stands. m_appData
        // itself is released later, with the fixture's members.
        m_frame.reset();
        m_scope.reset();
    }
    template <class T>
    T* View(WindowKind kind) const {
        // Gives null when the view is of another class than T.
        return qobject_cast<T*>(m_frame->Windows().View(kind));
    }

    // Members are destroyed in reverse order of declaration, so the scripted services outlast the
    // app data and the frame.
    test::CScriptedServices m_services;
    std::unique_ptr<CAppData> m_appData;
    std::unique_ptr<CAppDataScope> m_scope;
    test::LookScope m_look;  // the frame gives the whole application its look
    std::unique_ptr<CMainFrame> m_frame;
};

TEST_F(ThumbHooksTest, LightTableCommandRunsTheWizardWhileThumbnailsAreOff) {
    m_appData->GetOptionThumb().SetOn(0);
    ASSERT_TRUE(m_frame->OpenWindow(WindowKind::Picture));
    // Opened without the command: refused while off.
    m_frame->SendUserMessage({UM_OPEN_LIGHT_TABLE, 0, 0});
    EXPECT_FALSE(m_frame->Windows().IsOpen(WindowKind::LightTable));

    // The Use box is set to tick, then the button with the id end is clicked; opened is the
    // expected outcome.
    struct Case {
        const char* name;
        bool tick;
        int end;
        bool opened;
    };
    // The ticked case has to be last: it leaves the light table open, and a later case expecting
    // it closed would fail.
    for (const Case& c : {Case{"cancel", true, IDCANCEL, false}, Case{"ok unticked", false, IDOK, false},
                          Case{"ok ticked", true, IDOK, true}}) {
        m_services.messageBoxes.Clear();
        if (c.opened) m_services.messageBoxes.Answer(IDNO);  // no thumbnails made now
        // Set up before RunCommand because the wizard is modal: the handler must be waiting when
        // it opens, and its click is what ends it.
        test::WhenModal([&c](CDialogBase& wizard) {
            EXPECT_FALSE(wizard.GetDlgItem(DlgCDiaThumbWizard::DontShowAgain)->isVisible()) << c.name;
            wizard.CheckDlgButton(DlgCDiaThumbWizard::Use, c.tick);
            test::Click(wizard, c.end);
        });
        m_frame->RunCommand(Cmd::FileLightTable);
        EXPECT_EQ(m_frame->Windows().IsOpen(WindowKind::LightTable), c.opened) << c.name;
        const auto& boxes = m_services.messageBoxes.ShownBoxes();
        EXPECT_EQ(boxes.size(), c.opened ? 1U : 0U) << c.name;
        if (c.opened && !boxes.empty()) {
            EXPECT_EQ(boxes[0].text, QStringLiteral("Sollen fehlende Vorschaubilder erzeugt werden?"));
        }
    }
}

TEST_F(ThumbHooksTest, TurnWithThePictureWindowActiveReachesAllThreeOnce) {
    CFormBild* picture = nullptr;
    ASSERT_TRUE(m_frame->OpenWindow(WindowKind::Picture));
    picture = View<CFormBild>(WindowKind::Picture);
    ASSERT_NE(picture, nullptr);
    // The list is filled before a picture is selected in it. Picture 1 is its first entry, so the
    // light table is expected to have index 0 selected.
    picture->UpdateList(0);
    picture->SelectPicture(1);
    ASSERT_TRUE(m_frame->OpenWindow(WindowKind::LightTable));
    ASSERT_TRUE(m_frame->OpenWindow(WindowKind::Image));
    auto* table = View<CViewThumbs>(WindowKind::LightTable);
    auto* image = View<CFormImage>(WindowKind::Image);
    ASSERT_NE(table, nullptr);
    ASSERT_NE(image, nullptr);
    ASSERT_EQ(table->SelectedIndex(), 0);
    // The image window was opened last, so the picture window is brought forward again to be the
    // active one when the command runs.
    m_frame->Windows().Frame(WindowKind::Picture)->ShowExisting();
    QCoreApplication::processEvents();

    m_frame->RunCommand(Cmd::RotateRight);
    QCoreApplication::processEvents();
    QCoreApplication::processEvents();
    // A single turn gives rotation 1 and no flip. A command handled once per open window would
    // turn further and miss these values.
    EXPECT_EQ(picture->GetRotation(), 1);
    EXPECT_EQ(table->Work().Tile(0).orientation, (CRotationFlip{1, 0}));
    // Stops the loader while the table still exists, before TearDown destroys the frame.
    table->StopLoader();
}

// The light table and the image window show the picture window's list: while either is active the
// list's exports are enabled and run with that list.
TEST_F(ThumbHooksTest, TheListsExportsRunFromTheWindowsShowingIt) {
    ASSERT_TRUE(m_frame->OpenWindow(WindowKind::Picture));
    View<CFormBild>(WindowKind::Picture)->UpdateList(0);
    ASSERT_TRUE(m_frame->OpenWindow(WindowKind::LightTable));
    ASSERT_TRUE(m_frame->OpenWindow(WindowKind::Image));
    for (const WindowKind kind : {WindowKind::Image, WindowKind::LightTable}) {
        m_frame->Windows().Frame(kind)->ShowExisting();
        QCoreApplication::processEvents();
        // The checks below mean something only if this window is the active one, so a failed
        // activation ends the test here.
        ASSERT_EQ(m_frame->findChild<QMdiArea*>()->activeSubWindow(), m_frame->Windows().Frame(kind));
        for (const int id : {Cmd::ExportCdRomViewer, Cmd::ExportLanViewer, Cmd::ExportPictureDataText,
                             Cmd::WebGallery, Cmd::CopyImageFiles, Cmd::FilePrint})
            EXPECT_TRUE(m_frame->IsCommandEnabled(id)) << id;
        // Stays empty if no dialog comes up, so the comparison below also catches a command that
        // does nothing.
        QString opened;
        test::WhenModal([&opened](CDialogBase& d) {
            opened = d.objectName();
            test::Click(d, IDCANCEL);
        });
        m_frame->RunCommand(Cmd::ExportCdRomViewer);
        EXPECT_EQ(opened, QStringLiteral("CDiaFolderCdrom"));
    }
    View<CViewThumbs>(WindowKind::LightTable)->StopLoader();
}

TEST_F(ThumbHooksTest, TheFolderListComesAndGoesWithTheFolderWindow) {
    ASSERT_TRUE(m_frame->OpenWindow(WindowKind::Picture));
    ASSERT_TRUE(m_frame->OpenWindow(WindowKind::LightTable));
    auto* table = View<CViewThumbs>(WindowKind::LightTable);
    ASSERT_NE(table, nullptr);
    // Starts as true so that the first check proves HandlesCommand wrote the flag. The later calls
    // reuse it, and each expects the opposite of the value before.
    bool enabled = true;
    table->HandlesCommand(Cmd::LightTablePictureFolder, &enabled);
    EXPECT_FALSE(enabled);
    ASSERT_TRUE(m_frame->OpenWindow(WindowKind::Folder));
    QCoreApplication::processEvents();
    table->HandlesCommand(Cmd::LightTablePictureFolder, &enabled);
    EXPECT_TRUE(enabled);
    m_frame->CloseWindow(WindowKind::Folder);
    // No events are processed after the close, so the table must know at once that the folder
    // window is gone.
    table->HandlesCommand(Cmd::LightTablePictureFolder, &enabled);
    EXPECT_FALSE(enabled);
    EXPECT_EQ(table->GetSource(), CViewThumbs::kPictureList);
}

}  // namespace
}  // namespace zv
