#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QImage>
#include <QMdiArea>
#include <QMenu>
#include <QMenuBar>
#include <QPainter>
#include <QPointer>
#include <QPrinter>
#include <QShortcut>
#include <QStatusBar>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <algorithm>
#include <map>

#include "CFrameResource.h"
#include "CLogFile.h"
#include "CMainFrame.h"
#include "CSettingsStore.h"
#include "CUserMessageReceiver.h"
#include "CommandIds.h"
#include "ContrastChecks.h"
#include "LookScope.h"
#include "ProgramBoxes.h"
#include "ProgramWindows.h"
#include "ScriptedServices.h"
#include "TestEnvironment.h"
#include "TestFiles.h"
#include "ToolCommands.h"
#include "UserMessages.h"
#include "WinTypes.h"

namespace zv {
namespace {

// What every fake window received, by kind.
using Journal = std::map<WindowKind, std::vector<CUserMessage>>;

class FakeView : public QWidget, public CUserMessageReceiver, public CCommandTarget {
  public:
    FakeView(WindowKind kind, Journal& journal, qintptr answer)
        : m_kind(kind), m_journal(journal), m_answer(answer) {}
    qintptr OnUserMessage(const CUserMessage& message) override {
        m_journal[m_kind].push_back(message);
        return m_answer;
    }
    // Records the command as a negative number and leaves it to the main frame.
    bool OnCommand(int id) override {
        m_journal[m_kind].push_back({-id, 0, 0});
        return false;
    }
    bool HandlesCommand(int, bool*) const override { return false; }

  private:
    WindowKind m_kind;
    Journal& m_journal;
    qintptr m_answer;
};

class MainFrameTest : public ::testing::Test {
  protected:
    void SetUp() override {
        frame = std::make_unique<CMainFrame>(store, test::MakeTempFolder(QStringLiteral("program")));
        ASSERT_TRUE(frame->LoadFrame());
        frame->resize(1280, 1024);
        frame->show();
    }
    void TearDown() override { frame.reset(); }

    void RegisterAll(qintptr answer = 0) {
        test::AddProgramWindows(*frame, [this, answer](WindowKind kind) -> QWidget* {
            return new FakeView(kind, journal, answer);
        });
    }
    QString Section(WindowKind kind) const { return frame->Windows().Entry(kind)->section; }
    std::string Title(WindowKind kind) const { return frame->Windows().Entry(kind)->title.toStdString(); }
    std::vector<int> Received(WindowKind kind) const {
        std::vector<int> numbers;
        if (auto it = journal.find(kind); it != journal.end())
            for (const CUserMessage& m : it->second)
                if (m.message > 0) numbers.push_back(m.message);
        return numbers;
    }
    bool Enabled(int id) const { return frame->CommandActions(id).first()->isEnabled(); }

    test::CScriptedServices services;
    CSettingsStore store;
    Journal journal;
    test::LookScope look;  // the frame gives the whole application its look
    std::unique_ptr<CMainFrame> frame;
};

TEST(FrameResource, Frame128HoldsMenuAcceleratorsAndToolBar) {
    CFrameResource resource;
    QString error;
    ASSERT_TRUE(resource.Load(QStringLiteral("Frame128"), &error)) << error.toStdString();
    QStringList tops;
    for (const CMenuEntry& entry : resource.Menu()) tops << entry.text;
    EXPECT_EQ(tops, (QStringList{"&Datei", "&Bearbeiten", "B&ild", "&Suche", "&Tools", "&Optionen",
                                 "&Fenster", "&?", "T&est"}));
    // Every command of the menu table, once or (Cmd::CopyImageFiles, Cmd::WebGallery) in two menus.
    const int ids[] = {Cmd::FilePicture,
                       Cmd::FileObject,
                       Cmd::FileKeyword,
                       Cmd::FileDigitalPicture,
                       Cmd::FileLightTable,
                       Cmd::FilePictureFolder,
                       Cmd::ImportDigitalPictures,
                       Cmd::ImportPictureDataText,
                       Cmd::ImportMetadata,
                       Cmd::ImportAliasesText,
                       Cmd::ExportCdRomViewer,
                       Cmd::ExportLanViewer,
                       Cmd::ExportPictureDataText,
                       Cmd::ExportAliasesText,
                       Cmd::WebTransfer,
                       Cmd::WebUsers,
                       Cmd::WebImportUsers,
                       Cmd::FilePrint,
                       Cmd::FilePrintSetup,
                       Cmd::AppExit,
                       Cmd::EditUndo,
                       Cmd::EditCut,
                       Cmd::EditCopy,
                       Cmd::EditPaste,
                       Cmd::RecordNew,
                       Cmd::FileSave,
                       Cmd::RecordDelete,
                       Cmd::InsertMarkedIntoFolder,
                       Cmd::InsertListIntoFolder,
                       Cmd::BulkChange,
                       Cmd::LoadImageFile,
                       Cmd::LoadDocument,
                       Cmd::ContentTree,
                       Cmd::KeywordTree,
                       Cmd::AliasToKeyword,
                       Cmd::KeywordToAlias,
                       Cmd::KeywordTreeToContents,
                       Cmd::Media,
                       Cmd::MediaToImagePath,
                       Cmd::RotateLeft,
                       Cmd::RotateRight,
                       Cmd::MirrorHorizontal,
                       Cmd::MirrorVertical,
                       Cmd::NavFirst,
                       Cmd::NavBackTen,
                       Cmd::NavPrevious,
                       Cmd::NavNext,
                       Cmd::NavForwardTen,
                       Cmd::NavLast,
                       Cmd::NavToNumber,
                       Cmd::LoadDefaults,
                       Cmd::SaveDefaults,
                       Cmd::QuickSearch,
                       Cmd::ProSearch,
                       Cmd::HierarchicalSearch,
                       Cmd::MissingFileSearch,
                       Cmd::RenameFiles,
                       Cmd::Thumbnails,
                       Cmd::StatisticsOverview,
                       Cmd::StatisticsKeywords,
                       Cmd::StatisticsKeywordTree,
                       Cmd::DateCopy,
                       Cmd::RebuildDatabase,
                       Cmd::MatchKeywordsToTree,
                       Cmd::ClearKeywordTreeLinks,
                       Cmd::DeleteUnusedTreeEntries,
                       Cmd::OptionMisc,
                       Cmd::OptionFeld,
                       Cmd::OptionBildNr,
                       Cmd::OptionDigital,
                       Cmd::OptionExif,
                       Cmd::OptionThumb,
                       Cmd::LookWindows2000,
                       Cmd::LookOfficeXp,
                       Cmd::LookWindowsXp,
                       Cmd::LookOffice2003,
                       Cmd::LookVisualStudio2005,
                       Cmd::LookVisualStudio2008,
                       Cmd::LookWindows7,
                       Cmd::LookBlue,
                       Cmd::LookSilver,
                       Cmd::LookAqua,
                       Cmd::LookBlack,
                       Cmd::ReportTemplates,
                       Cmd::BackupRestore,
                       Cmd::VolumeBackup,
                       Cmd::VolumeRestore,
                       Cmd::VolumeBackupSetup,
                       Cmd::DatabaseInitialize,
                       Cmd::OptionDatabase,
                       Cmd::DatabaseOptimize,
                       Cmd::SaveWindowPlacements,
                       Cmd::SaveColumnWidths,
                       Cmd::ResetWindowPlacements,
                       Cmd::Refresh,
                       Cmd::LightTablePictureList,
                       Cmd::LightTablePictureFolder,
                       Cmd::HelpManual,
                       Cmd::HelpSupport,
                       Cmd::ShowLogFile,
                       Cmd::AppAbout,
                       Cmd::Test};
    for (int id : ids) EXPECT_EQ(resource.FindItems(id).size(), 1u) << id;
    EXPECT_EQ(resource.FindItems(Cmd::CopyImageFiles).size(), 2u);
    ASSERT_EQ(resource.FindItems(Cmd::WebGallery).size(), 2u);
    EXPECT_EQ(resource.FindItems(Cmd::WebGallery)[1]->text, QStringLiteral("Webgalerie erzeugen..."));
    EXPECT_EQ(resource.FindItems(Cmd::EditUndo)[0]->text, QStringLiteral("&Rückgängig\tStrg+Z"));
    EXPECT_EQ(resource.Accelerators().size(), 14u);
    const std::vector<int> toolBar = {Cmd::Navigator,
                                      0,
                                      Cmd::ImportDigitalPictures,
                                      0,
                                      Cmd::FilePicture,
                                      Cmd::FileDigitalPicture,
                                      Cmd::FileLightTable,
                                      Cmd::FileObject,
                                      Cmd::FileKeyword,
                                      Cmd::KeywordTree,
                                      0,
                                      Cmd::QuickSearch,
                                      Cmd::ProSearch,
                                      Cmd::HierarchicalSearch,
                                      Cmd::ShowAllPictures,
                                      0,
                                      Cmd::FilePictureFolder,
                                      Cmd::InsertMarkedIntoFolder,
                                      Cmd::RecordDelete,
                                      0,
                                      Cmd::ContentTree,
                                      Cmd::ExportCdRomViewer,
                                      0,
                                      Cmd::RecordNew,
                                      Cmd::FileSave,
                                      Cmd::DeleteCurrentRecord,
                                      Cmd::Refresh,
                                      0,
                                      Cmd::NavFirst,
                                      Cmd::NavBackTen,
                                      Cmd::NavPrevious,
                                      Cmd::NavToNumber,
                                      Cmd::NavNext,
                                      Cmd::NavForwardTen,
                                      Cmd::NavLast,
                                      0,
                                      Cmd::RotateLeft,
                                      Cmd::RotateRight,
                                      Cmd::MirrorHorizontal,
                                      Cmd::MirrorVertical,
                                      0,
                                      Cmd::ReportTemplates,
                                      Cmd::FilePrint,
                                      0,
                                      Cmd::Help};
    EXPECT_EQ(resource.ToolBar(), toolBar);
}

TEST(FrameResource, MalformedTextsAreRefused) {
    const char* bad[] = {"ITEM\t1\tA\tx",
                         "[Menu]\nPOPUP\tA\nITEM\t1\tA\tx",
                         "[Menu]\nEND",
                         "[Menu]\nITEM\tx\tA\ty",
                         "[Menu]\nITEM\t1\tx",
                         "[Accelerators]\nCtrl+C",
                         "[Menu]\nITEM\t1\tA\tx\n[Accelerators]\nCtrl+C\tB",
                         "[Commands]\nA\tx",
                         "[Commands]\nA\t5\n[ToolBar]\nB"};
    for (const char* text : bad) {
        CFrameResource resource;
        EXPECT_FALSE(resource.Parse(QString::fromUtf8(text))) << text;
    }
}

TEST(FrameResource, AcceleratorsAndToolBarNameTheirCommands) {
    CFrameResource resource;
    ASSERT_TRUE(
        resource.Parse(QStringLiteral("[Menu]\nITEM\t7\tSeven\tS&even\n[Commands]\nNine\t9\n"
                                      "[Accelerators]\nCtrl+S\tSeven\nF9\tNine\n[ToolBar]\nNine\n-\nSeven")));
    ASSERT_EQ(resource.Accelerators().size(), 2u);
    EXPECT_EQ(resource.Accelerators()[0].id, 7);
    EXPECT_EQ(resource.Accelerators()[1].id, 9);
    EXPECT_EQ(resource.ToolBar(), (std::vector<int>{9, 0, 7}));
    EXPECT_TRUE(resource.FindItems(9).empty());
}

TEST_F(MainFrameTest, MenuBarsAndDisabledCommands) {
    EXPECT_EQ(frame->windowTitle(), QStringLiteral("ZELVORIA V4.20.00"));
    EXPECT_TRUE(frame->CommandActions(Cmd::Test).isEmpty());  // "&Test" is removed
    ASSERT_NE(frame->TopMenu(QStringLiteral("&Datei")), nullptr);
    EXPECT_EQ(frame->findChildren<QToolBar*>().size(), 1);
    EXPECT_EQ(frame->CommandActions(Cmd::EditCopy).first()->shortcuts().size(), 2);
    // No window factories: the windows cannot be opened; commands of later parts are disabled.
    EXPECT_FALSE(Enabled(Cmd::FilePicture));
    EXPECT_FALSE(Enabled(Cmd::DatabaseOptimize + 45));
    EXPECT_TRUE(Enabled(Cmd::ResetWindowPlacements));
    EXPECT_TRUE(frame->CommandActions(Cmd::LookBlack).first()->isChecked());  // default look 8
    RegisterAll();
    EXPECT_TRUE(Enabled(Cmd::FilePicture));
    EXPECT_FALSE(Enabled(Cmd::FileDigitalPicture));  // image window only while the picture window is open
    frame->RunCommand(Cmd::FilePicture);
    EXPECT_TRUE(Enabled(Cmd::FileDigitalPicture));
    EXPECT_TRUE(Enabled(Cmd::NavFirst));
    EXPECT_FALSE(Enabled(Cmd::RotateRight));
}

TEST_F(MainFrameTest, OpenOrActivateKeepsOneWindowPerKind) {
    RegisterAll();
    frame->RunCommand(Cmd::FileKeyword);
    frame->RunCommand(Cmd::FileKeyword);
    EXPECT_EQ(frame->findChildren<CFrameBase*>().size(), 1);
    CFrameBase* keyword = frame->Windows().Frame(WindowKind::Keyword);
    ASSERT_NE(keyword, nullptr);
    EXPECT_EQ(keyword->windowTitle(), QStringLiteral("Stichwort"));
    EXPECT_EQ(keyword->size(), QSize(300, 305));
    // Dragged out of the area, it comes back at 10, 10 with its default size on the next opening command.
    keyword->setGeometry(5000, 5000, 200, 200);
    frame->RunCommand(Cmd::FileKeyword);
    EXPECT_EQ(keyword->geometry(), QRect(10, 10, 300, 305));
}

TEST_F(MainFrameTest, FailingFactoryShowsCommandFailed) {
    frame->AddWindow({.kind = WindowKind::Object, .create = [] { return nullptr; }});
    frame->RunCommand(Cmd::FileObject);
    EXPECT_FALSE(frame->Windows().IsOpen(WindowKind::Object));
    EXPECT_EQ(services.messageBoxes.Texts(), QStringList{QStringLiteral("Befehl fehlgeschlagen.")});
}

TEST_F(MainFrameTest, PlacementRoundTripThroughTheProfile) {
    store.PutString(QStringLiteral("WindowPicture2"), QStringLiteral("X1"), QStringLiteral("20"));
    store.PutString(QStringLiteral("WindowPicture2"), QStringLiteral("Y1"), QStringLiteral("30"));
    store.PutString(QStringLiteral("WindowPicture2"), QStringLiteral("X2"), QStringLiteral("520"));
    store.PutString(QStringLiteral("WindowPicture2"), QStringLiteral("Y2"), QStringLiteral("430"));
    RegisterAll();
    frame->RunCommand(Cmd::FilePicture);
    CFrameBase* picture = frame->Windows().Frame(WindowKind::Picture);
    EXPECT_EQ(picture->geometry(), QRect(20, 30, 500, 400));
    EXPECT_FALSE(picture->isMaximized());
    EXPECT_FALSE(picture->IsPlacementChanged());
    picture->showMaximized();
    EXPECT_FALSE(picture->IsPlacementChanged());
    picture->showNormal();
    picture->setGeometry(40, 50, 300, 200);
    EXPECT_TRUE(picture->IsPlacementChanged());
    frame->RunCommand(Cmd::SaveWindowPlacements);
    EXPECT_EQ(services.messageBoxes.Texts().last(),
              QStringLiteral("Position und Grösse der geöffneten Fenster wurden gespeichert."));
    EXPECT_EQ(store.GetString(QStringLiteral("WindowPicture2"), QStringLiteral("X2")), QStringLiteral("340"));
    EXPECT_EQ(store.GetString(QStringLiteral("WindowPicture2"), QStringLiteral("Y2")), QStringLiteral("250"));
    frame->SendUserMessage({UM_PICTURE_WINDOW_CLOSED, 1, 0});
    frame->RunCommand(Cmd::FilePicture);
    EXPECT_EQ(frame->Windows().Frame(WindowKind::Picture)->geometry(), QRect(40, 50, 300, 200));
}

// Every kind reads "Maximized" of its section when it opens and writes it with its placement; the stored
// rectangle is the one the window has when it is not maximised.
TEST_F(MainFrameTest, MaximizedTravelsWithThePlacementOfEveryKind) {
    RegisterAll();
    for (WindowKind kind : frame->Windows().Kinds()) {
        const QString section = Section(kind);
        store.PutString(section, QStringLiteral("X1"), QStringLiteral("20"));
        store.PutString(section, QStringLiteral("Y1"), QStringLiteral("30"));
        store.PutString(section, QStringLiteral("X2"), QStringLiteral("320"));
        store.PutString(section, QStringLiteral("Y2"), QStringLiteral("230"));
        store.PutInt(section, QStringLiteral("Maximized"), 1);
        ASSERT_TRUE(frame->OpenWindow(kind)) << section.toStdString();
        CFrameBase* window = frame->Windows().Frame(kind);
        EXPECT_TRUE(window->isMaximized()) << section.toStdString();
        window->showNormal();
        EXPECT_EQ(window->geometry(), QRect(20, 30, 300, 200)) << section.toStdString();
        EXPECT_FALSE(window->IsPlacementChanged()) << section.toStdString();

        window->setGeometry(40, 50, 200, 100);
        window->showMaximized();
        frame->Windows().SavePlacements();
        EXPECT_EQ(store.GetInt(section, QStringLiteral("Maximized"), -1), 1) << section.toStdString();
        EXPECT_EQ(store.GetString(section, QStringLiteral("X1")), QStringLiteral("40"));
        EXPECT_EQ(store.GetString(section, QStringLiteral("Y2")), QStringLiteral("150"));
        window->showNormal();
        frame->Windows().SavePlacements();
        EXPECT_EQ(store.GetInt(section, QStringLiteral("Maximized"), -1), 0) << section.toStdString();

        // Opened again, the window takes the normal placement it was saved with.
        frame->CloseWindow(kind);
        ASSERT_TRUE(frame->OpenWindow(kind)) << section.toStdString();
        EXPECT_FALSE(frame->Windows().Frame(kind)->isMaximized()) << section.toStdString();
        EXPECT_EQ(frame->Windows().Frame(kind)->geometry(), QRect(40, 50, 200, 100)) << section.toStdString();
        frame->CloseWindow(kind);
    }
}

// The exit question counts changes from the placement last saved, not from the one the window opened with.
TEST_F(MainFrameTest, ExitQuestionOnlyForAChangeSinceTheLastSave) {
    struct Case {
        bool moveAfterSave;
        size_t questions;
    };
    for (const Case c : {Case{false, 0}, Case{true, 1}}) {
        test::CScriptedServices quiet;
        frame.reset();
        frame = std::make_unique<CMainFrame>(store, test::MakeTempFolder(QStringLiteral("program")));
        ASSERT_TRUE(frame->LoadFrame());
        frame->show();
        RegisterAll();
        frame->RunCommand(Cmd::FileKeyword);
        CFrameBase* keyword = frame->Windows().Frame(WindowKind::Keyword);
        keyword->setGeometry(3, 4, 200, 200);
        frame->RunCommand(Cmd::SaveWindowPlacements);
        if (c.moveAfterSave) keyword->setGeometry(5, 6, 200, 200);
        quiet.messageBoxes.Answer(IDNO);
        frame->close();
        // The box of the save command, then the question when asked.
        EXPECT_EQ(quiet.messageBoxes.ShownBoxes().size(), 1 + c.questions) << c.moveAfterSave;
    }
}

// A window saved maximised comes back maximised behind the windows with their own placement.
TEST_F(MainFrameTest, WindowsSavedMaximizedDoNotHideTheOthers) {
    RegisterAll();
    for (WindowKind maximized : {WindowKind::Picture, WindowKind::Folder}) {
        for (WindowKind kind : {WindowKind::Picture, WindowKind::Folder}) {
            const QString section = Section(kind);
            store.PutInt(section, QStringLiteral("OpenAtStart"), 1);
            store.PutInt(section, QStringLiteral("Maximized"), kind == maximized ? 1 : 0);
            store.PutString(section, QStringLiteral("X1"), QStringLiteral("20"));
            store.PutString(section, QStringLiteral("Y1"), QStringLiteral("30"));
            store.PutString(section, QStringLiteral("X2"), QStringLiteral("420"));
            store.PutString(section, QStringLiteral("Y2"), QStringLiteral("330"));
        }
        frame->OpenWindowsAtStart();
        const WindowKind normal = maximized == WindowKind::Picture ? WindowKind::Folder : WindowKind::Picture;
        CFrameBase* big = frame->Windows().Frame(maximized);
        CFrameBase* small = frame->Windows().Frame(normal);
        ASSERT_TRUE(big && small);
        EXPECT_TRUE(big->isMaximized()) << Title(maximized);
        EXPECT_FALSE(small->isMaximized()) << Title(maximized);
        EXPECT_EQ(small->geometry(), QRect(20, 30, 400, 300));
        EXPECT_EQ(frame->findChild<QMdiArea*>()->activeSubWindow(), small);
        frame->CloseWindow(WindowKind::Picture);
        frame->CloseWindow(WindowKind::Folder);
    }
}

// "Fenster" ends with the open windows, numbered in opening order, the active one checked.
TEST_F(MainFrameTest, WindowMenuListsTheOpenWindows) {
    RegisterAll();
    QMenu* menu = frame->TopMenu(QStringLiteral("&Fenster"));
    ASSERT_NE(menu, nullptr);
    const qsizetype fixedEntries = menu->actions().size();
    const auto windowEntries = [&] {
        emit menu->aboutToShow();
        QStringList texts;
        for (QAction* action : menu->actions().mid(fixedEntries))
            if (!action->isSeparator()) texts << action->text() + (action->isChecked() ? "*" : "");
        return texts;
    };
    EXPECT_TRUE(windowEntries().isEmpty());
    frame->RunCommand(Cmd::FilePicture);
    frame->RunCommand(Cmd::FilePictureFolder);
    EXPECT_EQ(windowEntries(), (QStringList{"&1 Bild", "&2 Bildordner*"}));
    menu->actions()[fixedEntries + 1]->trigger();
    EXPECT_EQ(frame->findChild<QMdiArea*>()->activeSubWindow(), frame->Windows().Frame(WindowKind::Picture));
    EXPECT_EQ(windowEntries(), (QStringList{"&1 Bild*", "&2 Bildordner"}));
    frame->CloseWindow(WindowKind::Picture);
    EXPECT_EQ(windowEntries(), (QStringList{"&1 Bildordner*"}));
    // Main and child windows carry the program's icon.
    const QIcon child = frame->Windows().Frame(WindowKind::Folder)->windowIcon();
    ASSERT_FALSE(frame->windowIcon().isNull());
    EXPECT_EQ(child.pixmap(16).toImage(), frame->windowIcon().pixmap(16).toImage());
}

TEST(FramePlacement, OnScreenRule) {
    const QRect area(0, 0, 1000, 800);
    struct Case {
        QRect frame;
        bool onScreen;
    } cases[] = {
        {QRect(10, 10, 100, 100), true},   {QRect(-50, -50, 100, 100), true},
        {QRect(990, 790, 100, 100), true}, {QRect(1100, 10, 100, 100), false},
        {QRect(10, 900, 100, 100), false}, {QRect(-300, 10, 100, 100), false},
    };
    for (const Case& c : cases) EXPECT_EQ(CFrameBase::IsOnScreen(c.frame, area), c.onScreen) << c.frame.x();
}

// The default layout: picture window at the top left with its default size, light table above the image
// window at its right, all three inside the MDI area and apart; they follow the area while they stand as
// laid out, and stay where the user put them afterwards.
TEST_F(MainFrameTest, DefaultLayoutPutsTheWindowsApartInTheArea) {
    RegisterAll();
    frame->RunCommand(Cmd::FileKeyword);
    frame->RunCommand(Cmd::QuickSearch);
    frame->RunCommand(Cmd::FilePicture);
    frame->RunCommand(Cmd::FileLightTable);
    frame->Windows().Frame(WindowKind::Picture)->showMaximized();
    QWidget* area = frame->findChild<QMdiArea*>()->viewport();
    const auto place = [this](WindowKind kind) {
        const CFrameBase* window = frame->Windows().Frame(kind);
        return window ? window->geometry() : QRect();
    };
    const auto expectLaidOut = [&](const char* when) {
        const QRect picture = place(WindowKind::Picture);
        const QRect lightTable = place(WindowKind::LightTable);
        const QRect image = place(WindowKind::Image);
        EXPECT_EQ(picture, QRect(0, 0, 840, 660)) << when;
        EXPECT_EQ(lightTable, QRect(840, 0, area->width() - 840, area->height() / 2)) << when;
        EXPECT_EQ(image, QRect(840, lightTable.bottom() + 1, area->width() - 840,
                               area->height() - lightTable.height()))
            << when;
    };
    frame->ResetWindowLayout();
    expectLaidOut("1280 x 1024");
    EXPECT_FALSE(frame->Windows().Frame(WindowKind::Picture)->isMaximized());
    EXPECT_FALSE(frame->Windows().IsOpen(WindowKind::Keyword));
    EXPECT_TRUE(frame->Windows().IsOpen(WindowKind::QuickSearch));

    // The main window takes its size after the layout (as at the first start): the windows follow.
    frame->resize(1600, 1000);
    QApplication::processEvents();
    ASSERT_GT(area->width(), 1500);
    expectLaidOut("1600 x 1000");
    // Too small for three: the picture window alone fills the area, the others close.
    frame->resize(700, 500);
    QApplication::processEvents();
    EXPECT_EQ(place(WindowKind::Picture), QRect(QPoint(0, 0), area->size()));
    EXPECT_FALSE(frame->Windows().IsOpen(WindowKind::LightTable));
    EXPECT_FALSE(frame->Windows().IsOpen(WindowKind::Image));
    frame->resize(1280, 1024);
    QApplication::processEvents();
    expectLaidOut("1280 x 1024 again");

    // Once the user moved one, nothing follows any more.
    frame->Windows().Frame(WindowKind::LightTable)->move(900, 40);
    const QRect moved = place(WindowKind::LightTable);
    const QRect image = place(WindowKind::Image);
    frame->resize(1600, 1000);
    QApplication::processEvents();
    EXPECT_EQ(place(WindowKind::LightTable), moved);
    EXPECT_EQ(place(WindowKind::Image), image);
    // The command lays them out anew.
    frame->RunCommand(Cmd::ResetWindowPlacements);
    expectLaidOut("after the command");
}

TEST_F(MainFrameTest, ClosingThePictureWindowClosesLightTableAndImage) {
    RegisterAll();
    for (int id : {Cmd::FilePicture, Cmd::FileLightTable, Cmd::FileDigitalPicture, Cmd::FilePictureFolder})
        frame->RunCommand(id);
    frame->Windows().Frame(WindowKind::Picture)->close();  // the user's close box
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(frame->Windows().IsOpen(WindowKind::Picture));
    EXPECT_FALSE(frame->Windows().IsOpen(WindowKind::LightTable));
    EXPECT_FALSE(frame->Windows().IsOpen(WindowKind::Image));
    EXPECT_TRUE(frame->Windows().IsOpen(WindowKind::Folder));
    // The light table hears of it before it closes (and stops loading from the picture list).
    EXPECT_EQ(Received(WindowKind::LightTable), std::vector<int>({UM_PICTURE_WINDOW_CLOSED}));
    EXPECT_EQ(frame->findChildren<CFrameBase*>().size(), 1);
}

TEST_F(MainFrameTest, OpenAtStartAndShutDown) {
    test::CScriptedServices quiet;
    CLogFile::GetInstance().SetPath(test::TestHome() + QStringLiteral("/log.txt"));
    CLogFile::GetInstance().Clear();
    RegisterAll();
    store.PutInt(QStringLiteral("Window Folder"), QStringLiteral("OpenAtStart"), 1);
    store.PutInt(QStringLiteral("WindowPicture2"), QStringLiteral("OpenAtStart"), 1);
    frame->OpenWindowsAtStart();
    EXPECT_TRUE(frame->Windows().IsOpen(WindowKind::Folder));
    EXPECT_TRUE(frame->Windows().IsOpen(WindowKind::Picture));
    EXPECT_FALSE(frame->Windows().IsOpen(WindowKind::LightTable));
    const QString log = QString::fromUtf8(test::ReadFile(CLogFile::GetInstance().GetPath()));
    EXPECT_LT(log.indexOf(QStringLiteral("\tOpen image window")),
              log.indexOf(QStringLiteral("\tOpen folder window")));
    EXPECT_GE(log.indexOf(QStringLiteral("\tOpen image window")), 0);

    frame->Windows().Frame(WindowKind::Picture)->setGeometry(1, 2, 300, 300);
    quiet.messageBoxes.Answer(IDNO);
    frame->close();
    EXPECT_EQ(quiet.messageBoxes.ShownBoxes().size(), 1u);  // placement changed: asked once
    EXPECT_EQ(store.GetInt(QStringLiteral("WindowPicture2"), QStringLiteral("OpenAtStart"), -1), 1);
    EXPECT_EQ(store.GetInt(QStringLiteral("Window Folder"), QStringLiteral("OpenAtStart"), -1), 1);
    for (const char* section : {"Window Object", "Window Catchword", "Window Search2", "Window Search Base",
                                "Window Image", "Window Thumbs"})
        EXPECT_EQ(store.GetInt(QString::fromUtf8(section), QStringLiteral("OpenAtStart"), -1), 0) << section;
    EXPECT_TRUE(
        store.GetString(QStringLiteral("WindowPicture2"), QStringLiteral("X2")).isEmpty());  // said No
}

TEST_F(MainFrameTest, DontAskAgainSwitchesTheQuestionOff) {
    RegisterAll();
    frame->RunCommand(Cmd::FileKeyword);
    frame->Windows().Frame(WindowKind::Keyword)->setGeometry(3, 4, 200, 200);
    services.messageBoxes.Answer(IDOK | kBoxTicked);
    frame->close();
    EXPECT_EQ(store.GetInt(QStringLiteral("Misc"), QStringLiteral("ShowMessageAppCloseSizePosChanged"), 1),
              0);
    EXPECT_EQ(store.GetString(QStringLiteral("Window Catchword"), QStringLiteral("X2")),
              QStringLiteral("203"));
}

TEST_F(MainFrameTest, ClosingWithNoWindowAsksNothing) {
    RegisterAll();
    frame->close();
    EXPECT_TRUE(services.messageBoxes.ShownBoxes().empty());
    EXPECT_EQ(store.GetInt(QStringLiteral("Window Thumbs"), QStringLiteral("OpenAtStart"), -1), 0);
}

TEST_F(MainFrameTest, NavigationCommandsMoveThePictureWindow) {
    RegisterAll();
    frame->RunCommand(Cmd::FilePicture);
    const std::pair<int, int> cases[] = {
        {Cmd::NavFirst, UM_NAV_FIRST},       {Cmd::NavLast, UM_NAV_LAST},
        {Cmd::NavNext, UM_NAV_NEXT},         {Cmd::NavPrevious, UM_NAV_PREVIOUS},
        {Cmd::NavForwardTen, UM_NAV_NEXT10}, {Cmd::NavBackTen, UM_NAV_PREVIOUS10}};
    for (const auto& [command, message] : cases) {
        journal.clear();
        frame->RunCommand(command);
        EXPECT_EQ(Received(WindowKind::Picture), std::vector<int>{message}) << command;
    }
}

TEST_F(MainFrameTest, MessagesReachTheWindowsConcerned) {
    RegisterAll(1);
    // Closed targets: ignored, result 0.
    EXPECT_EQ(frame->SendUserMessage({UM_QUERY_FOLDER_SELECTED, 0, 0}), 0);
    EXPECT_EQ(frame->SendUserMessage({UM_QUERY_SAVE_PICTURE, 0, 0}), 0);
    frame->SendUserMessage({UM_NAV_NEXT, 0, 0});
    EXPECT_TRUE(journal.empty());

    frame->RunCommand(Cmd::FilePicture);
    frame->SendUserMessage(
        {UM_NAV_NEXT, 0, 0});  // target folder window: closed, the picture window is not tried
    EXPECT_TRUE(Received(WindowKind::Picture).empty());
    frame->SendUserMessage({UM_NAV_PREVIOUS10, 1, 0});
    frame->SendUserMessage({UM_NAV_BY_NUMBER, 0, 0});
    frame->SendUserMessage({UM_SHOW_NEW_PICTURES, 0, 0});
    frame->SendUserMessage({UM_RELOAD_KEYWORD_TREE, 0, 0});
    EXPECT_EQ(frame->SendUserMessage({UM_QUERY_SAVE_PICTURE, 0, 0}), 1);
    EXPECT_EQ(Received(WindowKind::Picture),
              std::vector<int>({UM_NAV_PREVIOUS10, UM_NAV_BY_NUMBER, UM_SHOW_NEW_PICTURES,
                                UM_RELOAD_KEYWORD_TREE, UM_QUERY_SAVE_PICTURE}));

    // The _ALL keyword messages reach both windows; the plain ones only the picture window.
    frame->RunCommand(Cmd::FileKeyword);
    frame->SendUserMessage({UM_KEYWORD_ADDED_ALL, QStringLiteral("Baum"), 7});
    frame->SendUserMessage({UM_KEYWORD_ADDED, QStringLiteral("Haus"), 8});
    EXPECT_EQ(Received(WindowKind::Keyword), std::vector<int>({UM_KEYWORD_ADDED_ALL}));
    EXPECT_EQ(journal[WindowKind::Keyword][0].wParam.toString(), QStringLiteral("Baum"));

    // Opening messages open the window first.
    frame->SendUserMessage({UM_OPEN_OBJECT_WINDOW, 21, -1});
    EXPECT_EQ(Received(WindowKind::Object), std::vector<int>({UM_OPEN_OBJECT_WINDOW}));
    EXPECT_EQ(frame->SendUserMessage({UM_QUERY_FOLDER_SELECTED, 0, 0}), 0);
    frame->RunCommand(Cmd::FilePictureFolder);
    EXPECT_EQ(frame->SendUserMessage({UM_QUERY_FOLDER_SELECTED, 0, 0}), 1);

    // Turning from the light table runs the main frame's command: the picture window turns its picture.
    frame->RunCommand(Cmd::FileDigitalPicture);
    frame->SendUserMessage({UM_ROTATE_FLIP, 3, 0});
    EXPECT_EQ(journal[WindowKind::Picture].back().message, UM_ROTATE_FLIP);
    EXPECT_EQ(journal[WindowKind::Picture].back().wParam.toInt(), 3);

    // Column widths go to the picture and folder windows.
    frame->RunCommand(Cmd::SaveColumnWidths);
    EXPECT_EQ(journal[WindowKind::Folder].back().message, -Cmd::SaveColumnWidths);
}

TEST_F(MainFrameTest, PostedSearchResultIsQueuedAndCarriesItsOwnText) {
    RegisterAll();
    bool fillWhileOpening = true;
    CWindowEntry picture = *frame->Windows().Entry(WindowKind::Picture);
    picture.create = [this, &fillWhileOpening] {
        fillWhileOpening = frame->FillOnOpen();
        return new FakeView(WindowKind::Picture, journal, 0);
    };
    frame->AddWindow(picture);
    {
        QString sql = QStringLiteral("SELECT %s FROM Tbl_Bild WHERE BI_Nr=4");
        frame->PostUserMessage({UM_SHOW_SEARCH_RESULT, sql, 0});
        sql = QStringLiteral("changed after posting");
    }
    EXPECT_FALSE(frame->Windows().IsOpen(WindowKind::Picture));  // posted: nothing yet
    QApplication::processEvents();
    ASSERT_EQ(Received(WindowKind::Picture), std::vector<int>({UM_SHOW_SEARCH_RESULT}));
    EXPECT_EQ(journal[WindowKind::Picture][0].wParam.toString(),
              QStringLiteral("SELECT %s FROM Tbl_Bild WHERE BI_Nr=4"));
    EXPECT_FALSE(fillWhileOpening);
    EXPECT_TRUE(frame->FillOnOpen());
}

TEST_F(MainFrameTest, FullScreenEndsWithEscape) {
    RegisterAll();
    frame->RunCommand(Cmd::FilePicture);
    frame->SendUserMessage({UM_IMAGE_FULLSCREEN, 1, 0});
    QToolBar* toolBar = frame->findChild<QToolBar*>();
    EXPECT_FALSE(toolBar->isVisible());
    EXPECT_FALSE(frame->statusBar()->isVisible());
    ASSERT_TRUE(frame->Windows().IsOpen(WindowKind::Image));
    EXPECT_TRUE(frame->Windows().Frame(WindowKind::Image)->isMaximized());
    // Full screen is no maximised placement.
    frame->Windows().SavePlacements();
    EXPECT_EQ(store.GetInt(Section(WindowKind::Image), QStringLiteral("Maximized"), -1), 0);
    // A second start of full screen does not toggle the bars back on.
    frame->SendUserMessage({UM_IMAGE_FULLSCREEN, 2, 0});
    EXPECT_FALSE(toolBar->isVisible());
    auto* shortcut = frame->findChild<QShortcut*>();
    ASSERT_NE(shortcut, nullptr);
    EXPECT_TRUE(shortcut->isEnabled());
    emit shortcut->activated();
    EXPECT_TRUE(toolBar->isVisible());
    EXPECT_TRUE(frame->statusBar()->isVisible());
    EXPECT_FALSE(frame->Windows().Frame(WindowKind::Image)->isMaximized());
    EXPECT_EQ(Received(WindowKind::Image),
              std::vector<int>({UM_IMAGE_FULLSCREEN, UM_IMAGE_FULLSCREEN, UM_IMAGE_FULLSCREEN_END}));
}

TEST_F(MainFrameTest, WindowsClosedAfterDatabaseWideChanges) {
    RegisterAll();
    struct Case {
        DatabaseChange change;
        std::vector<WindowKind> open;
    } cases[] = {
        // A restore from a backup file, initialising.
        {DatabaseChange::Rows, {WindowKind::QuickSearch, WindowKind::Folder}},
        // Another database, a restore from volumes, a text import, a date copy.
        {DatabaseChange::Archive, {WindowKind::QuickSearch}},
    };
    for (const Case& c : cases) {
        for (WindowKind kind : frame->Windows().Kinds()) frame->OpenWindow(kind);
        frame->CloseWindowsAfter(c.change);
        std::vector<WindowKind> open;
        for (WindowKind kind : frame->Windows().Kinds())
            if (frame->Windows().IsOpen(kind)) open.push_back(kind);
        EXPECT_EQ(open, c.open) << static_cast<int>(c.change);
    }
}

// After a restore the windows it left stale open again on the restored rows: the same ones, as new
// windows, the others untouched.
TEST_F(MainFrameTest, RenewedWindowsOpenAgainAfterADatabaseWideChange) {
    RegisterAll();
    const std::vector<WindowKind> opened{WindowKind::Picture, WindowKind::LightTable, WindowKind::Image,
                                         WindowKind::Folder};
    for (WindowKind kind : opened) ASSERT_TRUE(frame->OpenWindow(kind)) << static_cast<int>(kind);
    std::map<WindowKind, QPointer<QWidget>> before;
    for (WindowKind kind : frame->Windows().Kinds()) before[kind] = frame->Windows().View(kind);

    frame->RenewWindowsAfter(DatabaseChange::Rows);

    for (WindowKind kind : frame->Windows().Kinds()) {
        const bool wasOpen = std::ranges::find(opened, kind) != opened.end();
        EXPECT_EQ(frame->Windows().IsOpen(kind), wasOpen) << static_cast<int>(kind);
        if (!wasOpen) continue;
        // Made anew where the change reached them; the folder window is no row a restore replaces.
        EXPECT_EQ(before[kind].isNull(), kind != WindowKind::Folder) << static_cast<int>(kind);
    }
}

TEST_F(MainFrameTest, NavigatorChoicesRunTheirCommands) {
    RegisterAll();
    std::vector<int> run;
    for (int id :
         {Cmd::ImportDigitalPictures, Cmd::QuickSearch, Cmd::FileLightTable, Cmd::SaveWindowPlacements})
        frame->AddCommand({.id = id, .run = [&run, id] { run.push_back(id); }});
    for (int choice = 0; choice < 7; ++choice) RunNavigatorChoice(*frame, choice);
    EXPECT_EQ(run, std::vector<int>({Cmd::ImportDigitalPictures, Cmd::QuickSearch, Cmd::FileLightTable,
                                     Cmd::SaveWindowPlacements}));
    EXPECT_TRUE(frame->Windows().IsOpen(WindowKind::Picture));
    EXPECT_TRUE(frame->Windows().IsOpen(WindowKind::Keyword));
}

TEST_F(MainFrameTest, LooksAreStoredAndMarked) {
    frame->RunCommand(Cmd::LookOffice2003);
    EXPECT_EQ(store.GetInt(QStringLiteral("Misc"), QStringLiteral("GuiLook"), 0), 4);
    EXPECT_TRUE(frame->CommandActions(Cmd::LookOffice2003).first()->isChecked());
    EXPECT_FALSE(frame->CommandActions(Cmd::LookBlack).first()->isChecked());
    frame->RunCommand(Cmd::LookWindowsXp);
    EXPECT_EQ(store.GetInt(QStringLiteral("Misc"), QStringLiteral("GuiLook"), 0), 3);
}

// The tool-bar pictures are drawn for the look being applied: readable (3:1 against the bar) at start, after
// a change, and after choosing the same look twice; a disabled picture stays visible.
TEST_F(MainFrameTest, ToolBarPicturesFollowTheLook) {
    test::LookScope scope;
    QToolBar* toolBar = frame->findChild<QToolBar*>();
    ASSERT_NE(toolBar, nullptr);
    const struct {
        const char* name;
        int command;  // 0: as started
    } steps[] = {{"start (dark)", 0},
                 {"Windows 2000", Cmd::LookWindows2000},
                 {"Windows 2000 again", Cmd::LookWindows2000},
                 {"dark", Cmd::LookBlack},
                 {"dark again", Cmd::LookBlack}};
    for (const auto& step : steps) {
        SCOPED_TRACE(step.name);
        if (step.command != 0) frame->RunCommand(step.command);
        QApplication::processEvents();
        const QImage shot = toolBar->grab().toImage();
        int enabled = 0;
        int disabled = 0;
        for (QAction* action : toolBar->actions()) {
            auto* button = qobject_cast<QToolButton*>(toolBar->widgetForAction(action));
            if (!button || action->isSeparator() || !button->isVisible()) continue;
            // The bar's colour is the one most pixels of the button have.
            const QRect area = button->geometry();
            std::map<QRgb, int> counts;
            for (int y = area.top(); y <= area.bottom(); ++y)
                for (int x = area.left(); x <= area.right(); ++x) ++counts[shot.pixel(x, y)];
            const QColor bar =
                QColor::fromRgb(std::max_element(counts.begin(), counts.end(), [](auto& a, auto& b) {
                                    return a.second < b.second;
                                })->first);
            const double contrast = test::StrongestContrast(shot, area, bar);
            if (action->isEnabled()) {
                ++enabled;
                EXPECT_GE(contrast, 3.0) << action->toolTip().toStdString();
            } else {
                ++disabled;
                EXPECT_GE(contrast, 2.0) << action->toolTip().toStdString();
            }
        }
        EXPECT_GT(enabled, 0);
        EXPECT_GT(disabled, 0);
    }
}

// A maximised window puts its buttons into the menu bar: in every look their pictures stand out from the
// buttons they are drawn on (3:1, as the tool bar's).
TEST_F(MainFrameTest, AMaximisedWindowsButtonsInTheMenuBarAreReadableInEveryLook) {
    test::LookScope scope;
    RegisterAll();
    ASSERT_TRUE(frame->OpenWindow(WindowKind::Picture));
    frame->resize(1000, 700);
    frame->show();
    frame->Windows().Frame(WindowKind::Picture)->showMaximized();
    QApplication::processEvents();
    for (const int look : {Cmd::LookWindows2000, Cmd::LookOfficeXp, Cmd::LookWindowsXp, Cmd::LookOffice2003,
                           Cmd::LookVisualStudio2005, Cmd::LookVisualStudio2008, Cmd::LookBlue,
                           Cmd::LookBlack, Cmd::LookSilver, Cmd::LookAqua}) {
        SCOPED_TRACE(look);
        frame->RunCommand(look);
        QApplication::processEvents();
        QWidget* buttons = frame->menuBar()->cornerWidget(Qt::TopRightCorner);
        ASSERT_NE(buttons, nullptr);
        ASSERT_TRUE(buttons->isVisible());
        const QImage shot = buttons->grab().toImage();
        // Three buttons side by side; each one's own colour is the one most of its pixels have.
        const int width = shot.width() / 3;
        for (int button = 0; button < 3; ++button) {
            const QRect area(button * width, 0, width, shot.height());
            std::map<QRgb, int> counts;
            for (int y = area.top(); y <= area.bottom(); ++y)
                for (int x = area.left(); x <= area.right(); ++x) ++counts[shot.pixel(x, y)];
            const QColor face =
                QColor::fromRgb(std::max_element(counts.begin(), counts.end(), [](auto& a, auto& b) {
                                    return a.second < b.second;
                                })->first);
            EXPECT_GE(test::StrongestContrast(shot, area.adjusted(3, 3, -3, -3), face), 3.0) << button;
        }
    }
}

TEST_F(MainFrameTest, HelpAndLogCommandsUseTheLauncher) {
    test::WriteFile(frame->ProgramFolder() + QStringLiteral("/help/support.html"), "<html/>");
    CLogFile::GetInstance().SetPath(test::TestHome() + QStringLiteral("/logfile.txt"));
    frame->RunCommand(Cmd::HelpSupport);
    frame->RunCommand(Cmd::ShowLogFile);
    frame->SendUserMessage({UM_SHOW_HELP, 10000, 0});
    ASSERT_EQ(services.launcher.Calls().size(), 2u);
    EXPECT_TRUE(
        services.launcher.Calls()[0].arguments.first().endsWith(QStringLiteral("/help/support.html")));
    EXPECT_EQ(services.launcher.Calls()[1].arguments.first(),
              test::TestHome() + QStringLiteral("/logfile.txt"));
    EXPECT_TRUE(services.messageBoxes.Texts().isEmpty());

    // When nothing opens the log file, the user is told so and where it is.
    services.launcher.SetResult(false);
    frame->RunCommand(Cmd::ShowLogFile);
    ASSERT_EQ(services.messageBoxes.Texts().size(), 1);
    EXPECT_EQ(services.messageBoxes.Texts().first(),
              QStringLiteral("Kein Programm konnte die Datei öffnen. Sie liegt hier:\n") + test::TestHome() +
                  QStringLiteral("/logfile.txt"));
}

TEST_F(MainFrameTest, PrinterSetupKeepsItsChoiceForTheNextJob) {
    services.printDialogs.Answer(
        [](QPrinter& printer) { printer.setPageOrientation(QPageLayout::Landscape); });
    services.printDialogs.Cancel();
    frame->RunCommand(Cmd::FilePrintSetup);
    frame->RunCommand(Cmd::FilePrintSetup);
    ASSERT_EQ(services.printDialogs.AskedDialogs().size(), 2u);
    EXPECT_EQ(services.printDialogs.AskedDialogs()[0].kind, QStringLiteral("setup"));
    EXPECT_EQ(frame->Printer().pageLayout().orientation(), QPageLayout::Landscape);
}

TEST_F(MainFrameTest, ScreenshotWithMenuOpen) {
    QMenu* menu = frame->TopMenu(QStringLiteral("&Datei"));
    ASSERT_NE(menu, nullptr);
    menu->popup(frame->mapToGlobal(QPoint(4, frame->menuBar()->height())));
    QApplication::processEvents();
    EXPECT_TRUE(menu->isVisible());
    if (!qEnvironmentVariableIsEmpty("ZV_SCREENSHOT_DIR")) {
        // The window and its open menu, as the user sees them.
        QImage shot = frame->grab().toImage();
        QPainter painter(&shot);
        painter.drawPixmap(frame->mapFromGlobal(menu->pos()), menu->grab());
        painter.end();
        QDir().mkpath(qEnvironmentVariable("ZV_SCREENSHOT_DIR"));
        EXPECT_TRUE(
            shot.save(qEnvironmentVariable("ZV_SCREENSHOT_DIR") + QStringLiteral("/Zelvoria400-main.png")));
    }
    menu->hide();
}

}  // namespace
}  // namespace zv
