/*
 * Runs the start-up, inside the test process or as a program of its own, and checks what it leaves
 * behind: folders, database, log entries, message boxes, window places and loaded libraries.
 * Settings stored before the start select the case, scripted services record the boxes, and
 * functions handed to the application replace its database page or its imaging check. The log is
 * read back to see which steps ran and in what order. The last tests call single start-up steps
 * directly on application data, without an application.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QDeadlineTimer>
#include <QFile>
#include <QFileInfo>
#include <QMdiArea>
#include <QProcess>
#include <QProxyStyle>
#include <QStandardPaths>
#include <QStyle>
#include <QStyleFactory>
#include <QThread>
#include <QTimer>
#include <memory>

#include "CAppData.h"
#include "CLogFile.h"
#include "CMainFrame.h"
#include "CSettingsStore.h"
#include "CSqliteDatabase.h"
#include "CStringTable.h"
#include "CZelvoria2App.h"
#include "CommandIds.h"
#include "FakePasswordVault.h"
#include "ImagePlugins.h"
#include "LookScope.h"
#include "ScriptedServices.h"
#include "StartupSteps.h"
#include "StringIds.h"
#include "TestEnvironment.h"
#include "TestFiles.h"

namespace zv {
namespace {

// Closes the modal dialog the start-up shows (the About box) once it is up.
void CloseModalDialogsSoon() {
    // Has to be called before the start, which blocks while the dialog is up; the dialog's own
    // event loop then runs the timer. Every 50 ms it looks for a modal widget, closes the first it
    // finds and stops, so one call closes one dialog.
    QTimer::singleShot(50, [] {
        if (QWidget* modal = QApplication::activeModalWidget()) {
            modal->close();
        } else {
            CloseModalDialogsSoon();
        }
    });
}

// The texts of the log, without the time stamps.
QStringList LogTexts() {
    QStringList texts;
    const QString content = QString::fromUtf8(test::ReadFile(CLogFile::GetInstance().GetPath()));
    // Takes all that follows the first tab: a time stamp, a tab and "Open windows" become "Open
    // windows". Further tabs stay in the text, and a line without a tab gives an empty one.
    for (const QString& line : content.split(QStringLiteral("\r\n"), Qt::SkipEmptyParts))
        texts << line.section(u'\t', 1);
    return texts;
}

// The log entries of a normal start that begin a line, in order.
const QStringList kNormalStart = {
    QStringLiteral("Image formats JPEG and TIFF are installed."),
    QStringLiteral("ZELVORIA V4.20.00"),
    QStringLiteral("Filename database:"),
    QStringLiteral("Folder thumbnails:"),
    QStringLiteral("Start settings"),
    QStringLiteral("Check version database"),
    QStringLiteral("Display About-Dialog"),
    QStringLiteral("Check database fields"),
    QStringLiteral("Open windows"),
};

// Looks for the entries in their order but lets other lines stand between them. Only the beginning
// of a line is compared, because an entry such as "Filename database:" may go on with a value.
void ExpectNormalStartLog() {
    const QStringList texts = LogTexts();
    int at = -1;
    for (const QString& expected : kNormalStart) {
        int found = -1;
        for (int i = at + 1; i < texts.size(); ++i)
            if (texts[i].startsWith(expected)) {
                found = i;
                break;
            }
        EXPECT_GT(found, at) << expected.toStdString();
        // For a missing entry found is -1 and the position stays, so the failure names that entry
        // and the following ones are still looked for.
        at = std::max(at, found);
    }
}

// Two starts on the same home: the first creates the folders and copies the database, the second
// finds them. Both must log the same steps and show no message box.
TEST(Startup, FirstStartOnACleanHomeThenASecondStart) {
    test::LookScope look;  // the start-up gives the whole application its look
    test::CScriptedServices services;
    {
        // The block ends this application before the second one is built.
        CZelvoria2App app(test::NoVault());
        CloseModalDialogsSoon();
        ASSERT_TRUE(app.InitInstance());
        // The data folder ends with a separator, so names are added to it directly.
        const QString data = app.GetAppData().GetDataFolder();
        EXPECT_TRUE(QFileInfo(data + QStringLiteral("Database")).isDir());
        EXPECT_TRUE(QFileInfo(data + QStringLiteral("Preview")).isDir());
        const QString database = app.GetAppData().GetDatabasePath();
        EXPECT_EQ(database, data + QStringLiteral("Database/Zelvoria011.db"));
        // QFile::copy() passes on the permissions of its source, so a copy of a write-protected
        // template would need its write permission added.
        EXPECT_TRUE(QFileInfo(database).isWritable());
        EXPECT_EQ(app.GetAppData().GetOptionThumb().GetFolder(), data + QStringLiteral("Preview"));
        EXPECT_TRUE(app.MainFrame()->isVisible());
        // Marks the home as started before. Tests further down store 0 here to get the windows of
        // a first start.
        EXPECT_EQ(app.GetAppData().GetOptionMisc().GetPrevVersionChecked(), 1);
        ExpectNormalStartLog();
        // The main picture folder exists in the copied database.
        CSqliteDatabase db(database, CSqliteDatabase::OpenMode::ReadOnly);
        EXPECT_EQ(db.QueryValue(QStringLiteral("SELECT FO_Name FROM Tbl_Folder WHERE FO_Nr = 0")).toString(),
                  QStringLiteral("Main"));
        app.ExitInstance();
    }
    // The About box is a real dialog closed by the timer and does not count among the scripted
    // boxes.
    EXPECT_TRUE(services.messageBoxes.ShownBoxes().empty());
    {
        CZelvoria2App app(test::NoVault());
        CloseModalDialogsSoon();
        ASSERT_TRUE(app.InitInstance());
        ExpectNormalStartLog();
        app.ExitInstance();
    }
    EXPECT_TRUE(services.messageBoxes.ShownBoxes().empty());
}

// The first start lays out picture window, light table and image window apart inside the main window's area,
// also when the window system gives the main window its size only afterwards, and as the command does.
TEST(Startup, FirstStartLaysOutTheWindowsApartInTheArea) {
    test::LookScope look;  // the start-up gives the whole application its look
    test::CScriptedServices services;
    CSettingsStore().PutInt(QStringLiteral("Navigator"), QStringLiteral("Hide"), 1);
    CZelvoria2App app(test::NoVault());
    CloseModalDialogsSoon();
    ASSERT_TRUE(app.InitInstance());
    CMainFrame& frame = *app.MainFrame();
    // Windows in an MDI area have their geometry relative to its viewport, so they can be compared
    // with its rectangle directly.
    const QWidget* area = frame.findChild<QMdiArea*>()->viewport();
    const WindowKind kinds[] = {WindowKind::Picture, WindowKind::LightTable, WindowKind::Image};
    // A kind that is not open gives a null rectangle instead of being left out, so index 1 is the
    // light table in every result.
    const auto places = [&] {
        std::vector<QRect> rects;
        for (WindowKind kind : kinds)
            rects.push_back(frame.Windows().IsOpen(kind) ? frame.Windows().Frame(kind)->geometry() : QRect());
        return rects;
    };
    const auto expectApartInside = [&](const char* when) {
        const std::vector<QRect> rects = places();
        for (size_t i = 0; i < rects.size(); ++i) {
            // Windows that are not open are passed over; at the first size only the picture window
            // has to be there.
            if (rects[i].isNull()) continue;
            EXPECT_TRUE(area->rect().contains(rects[i])) << when << " " << i;
            // Starting at i + 1 compares each pair once: 0 with 1, 0 with 2 and 1 with 2.
            for (size_t j = i + 1; j < rects.size(); ++j)
                EXPECT_FALSE(rects[i].intersects(rects[j])) << when << " " << i << " " << j;
        }
    };
    // Lets pending resize and layout events run before the places are read.
    QApplication::processEvents();
    EXPECT_TRUE(frame.Windows().IsOpen(WindowKind::Picture));
    expectApartInside("at start");
    // The window system's size arrives late.
    frame.showNormal();
    frame.resize(1600, 1000);
    QApplication::processEvents();
    // Once the main window has its final size all three must be open, which also keeps the check
    // below from passing over one.
    for (WindowKind kind : kinds) EXPECT_TRUE(frame.Windows().IsOpen(kind)) << static_cast<int>(kind);
    expectApartInside("at 1600 x 1000");
    const std::vector<QRect> firstStart = places();
    EXPECT_EQ(firstStart[0].topLeft(), QPoint(0, 0));
    // QRect::right() and bottom() name the last pixel inside: in an area 1000 wide, a window at
    // the right edge has right() 999.
    EXPECT_EQ(firstStart[1].right(), area->width() - 1);
    EXPECT_EQ(firstStart[2].bottom(), area->height() - 1);
    test::SaveScreenshot(&frame, QStringLiteral("Zelvoria400-first-start"));
    frame.RunCommand(Cmd::ResetWindowPlacements);
    // Read straight after the command without processing events, so the windows must have moved by
    // the time it returns.
    EXPECT_EQ(places(), firstStart);
    app.ExitInstance();
}

TEST(Startup, DatabaseOutcomesShowTheirMessageAndTheDatabasePage) {
    test::LookScope look;  // the start-up gives the whole application its look
    const QString folder = test::MakeTempFolder(QStringLiteral("databases"));
    const QString wrongVersion = folder + QStringLiteral("/old.db");
    // A copy of the program's own template in which only the version is changed, so nothing else
    // can be the reason for refusing it.
    QFile::copy(QCoreApplication::applicationDirPath() + QStringLiteral("/Zelvoria011.db"), wrongVersion);
    // The copy takes over the template's permissions; the UPDATE below needs write permission.
    QFile::setPermissions(wrongVersion, QFile::ReadOwner | QFile::WriteOwner);
    CSqliteDatabase(wrongVersion).Exec(QStringLiteral("UPDATE Tbl_Version SET VE_Nummer = '10'"));
    const QString text = folder + QStringLiteral("/text.db");
    test::WriteFile(text, "Dies ist keine Datenbank.\n");

    // Message and log line are compared by their beginning, since both may go on with details such
    // as the path.
    struct Case {
        const char* name;
        QString path;  // empty: the template cannot be copied
        const char* message;
        const char* logLine;
    } cases[] = {
        {"missing", QString(), "Die erfasste Datenbankdatei existiert nicht !",
         "Database: File does not exist ("},
        {"wrong version", wrongVersion, "Die Datenbank hat eine falsche Version !",
         "Database: Wrong version (10)"},
        {"no database", text, "Die aktuelle Datenbankdatei hat ein falsches Format.",
         "Check DB version exception: "},
    };
    for (const Case& c : cases) {
        test::CScriptedServices services;
        CSettingsStore store;
        store.PutString(QStringLiteral("Misc"), QStringLiteral("Option1"), QStringLiteral("1"));
        store.PutString(QStringLiteral("Database"), QStringLiteral("DBName010"), c.path);
        CZelvoria2App app(test::NoVault());
        // Without a template in the program folder the missing database cannot be created. The
        // other cases name files that exist and need no such folder.
        if (c.path.isEmpty()) app.SetProgramFolder(test::MakeTempFolder(QStringLiteral("empty-program")));
        int pageRuns = 0;
        // Replaces the real page, so no dialog opens; the counter shows that the page was offered
        // exactly once.
        app.SetDatabasePage([&pageRuns](CAppData&) {
            ++pageRuns;
            return false;  // Cancel ends the program
        });
        EXPECT_FALSE(app.InitInstance()) << c.name;
        EXPECT_EQ(pageRuns, 1) << c.name;
        // Fatal, because the next checks read the first box.
        ASSERT_EQ(services.messageBoxes.ShownBoxes().size(), 1u) << c.name;
        EXPECT_TRUE(services.messageBoxes.ShownBoxes()[0].text.startsWith(QString::fromUtf8(c.message)))
            << c.name;
        EXPECT_EQ(services.messageBoxes.ShownBoxes()[0].caption, QStringLiteral("Zelvoria4"));
        bool logged = false;
        for (const QString& line : LogTexts())
            logged = logged || line.startsWith(QString::fromUtf8(c.logLine));
        EXPECT_TRUE(logged) << c.name;
        // Removes a default database that a round may have left, so that the next one does not
        // find it.
        QFile::remove(app.GetAppData().GetDataFolder() + QStringLiteral("Database/Zelvoria011.db"));
    }
}

TEST(Startup, MissingImagingComponentShowsItsMessageAndEnds) {
    test::LookScope look;  // the start-up gives the whole application its look
    test::CScriptedServices services;
    CZelvoria2App app(test::NoVault());
    // Makes the check fail whatever is installed on the machine.
    app.SetImagingCheck([] { return false; });
    EXPECT_FALSE(app.InitInstance());
    ASSERT_EQ(services.messageBoxes.ShownBoxes().size(), 1u);
    EXPECT_EQ(services.messageBoxes.ShownBoxes()[0].text,
              LoadString(Str::MsgImageFormatMissing)
                  .arg(QStringLiteral("JPEG, TIFF"), QStringLiteral("support@example.org")));
    EXPECT_TRUE(LogTexts().contains(QStringLiteral("Image formats not installed: JPEG, TIFF")));
    // The start must end before its last step, so the windows' entry may not appear.
    EXPECT_FALSE(LogTexts().contains(QStringLiteral("Open windows")));
}

// A start reads only the image formats it shows (the tool bar's drawings) and those it checks (JPEG and
// TIFF): reading a picture by its content or name, or asking which formats there are, loads every
// image-format plugin with its libraries first, which made the start slow. The standard pictures the style
// gives the menu and tool bars for their overflow are read only when shown; those of the title bars of the
// windows the first start opens are read as the PNGs they are.
void ExpectStartReadsOnlyTheImageFormatsItNeeds(bool firstStart) {
    test::LookScope look;  // the start-up gives the whole application its look
    test::CScriptedServices services;
    // No About box.
    CSettingsStore store;
    // 0 makes this count as a first start, which opens the picture window; with 1 the window stays
    // closed, as checked below.
    store.PutInt(QStringLiteral("Misc"), QStringLiteral("PrevVersionChecked"), firstStart ? 0 : 1);
    store.PutString(QStringLiteral("Misc"), QStringLiteral("Option1"), QStringLiteral("1"));
    CZelvoria2App app(test::NoVault());
    ASSERT_TRUE(app.InitInstance());
    EXPECT_TRUE(LogTexts().contains(QStringLiteral("Image formats JPEG and TIFF are installed.")));
    EXPECT_EQ(app.MainFrame()->Windows().IsOpen(WindowKind::Picture), firstStart);
    app.MainFrame()->grab();  // every window painted, title bars too
    // Compared as a complete list: a plugin too many fails just as a missing one does.
    EXPECT_EQ(test::LoadedImagePlugins(),
              (QStringList{QStringLiteral("libqjpeg.so"), QStringLiteral("libqsvg.so"),
                           QStringLiteral("libqtiff.so")}));
    // The overflow picture, once asked for, is the style's own.
    const QIcon overflow = QApplication::style()->standardIcon(QStyle::SP_ToolBarHorizontalExtensionButton);
    // The application's style wraps another. To have something to compare with, the wrapped style
    // is created anew by its name and both pictures are drawn at 16 x 16. This comes after the
    // check of the plugins, so reading the picture cannot alter that list.
    const auto* shown = qobject_cast<const QProxyStyle*>(QApplication::style());
    ASSERT_TRUE(shown);
    const std::unique_ptr<QStyle> base(QStyleFactory::create(shown->baseStyle()->name()));
    ASSERT_TRUE(base);
    EXPECT_EQ(overflow.pixmap(16, 16).toImage(),
              base->standardIcon(QStyle::SP_ToolBarHorizontalExtensionButton).pixmap(16, 16).toImage());
    app.ExitInstance();
}

TEST(Startup, ReadsOnlyTheImageFormatsItNeeds) {
    // A plugin stays loaded as long as its process lives, so tests run earlier in the same process
    // would spoil the list. If the helper reports that the test ran alone, nothing is left to do
    // here.
    if (test::RanAloneWithoutImagePlugins()) return;
    ExpectStartReadsOnlyTheImageFormatsItNeeds(false);
}

TEST(Startup, TheFirstStartsWindowsReadOnlyTheImageFormatsItNeeds) {
    if (test::RanAloneWithoutImagePlugins()) return;
    // Stored before the application is built, so that its start finds the value.
    CSettingsStore().PutInt(QStringLiteral("Navigator"), QStringLiteral("Hide"), 1);
    ExpectStartReadsOnlyTheImageFormatsItNeeds(true);
}

// The files of the libraries mapped into a running process.
QStringList MappedLibraries(qint64 pid) {
    QStringList paths;
    QFile maps(QStringLiteral("/proc/%1/maps").arg(pid));
    // An empty list can also mean that the process could not be read. A caller that expects a
    // library to be absent must therefore check first that a known one is present.
    if (!maps.open(QIODevice::ReadOnly)) return paths;
    for (const QByteArray& line : maps.readAll().split('\n')) {
        // The path stands at the end of a line and starts at its first slash. Memory without a
        // file has none; its path stays empty and is dropped below.
        const qsizetype at = line.indexOf('/');
        const QString path = at < 0 ? QString() : QString::fromLocal8Bit(line.mid(at));
        // A library is mapped in several pieces with a line for each, but is listed once.
        if (path.contains(QStringLiteral(".so")) && !paths.contains(path)) paths << path;
    }
    return paths;
}

// The program itself, until its window is shown, painted and its event loop idle, loads none of the libraries
// only later work needs (FTP, camera raw files, the network library) and of the image plugins only those it
// reads: they made up a good part of the start's time. A start as every day and the first start, which
// opens its windows.
TEST(Startup, TheProgramLoadsOnlyTheLibrariesItsStartNeeds) {
    // The program runs as a process of its own, so its log is found by its place in the user's
    // data folder.
    const QString log = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) +
                        QStringLiteral("/Wendrol/Zelvoria4/logfile.txt");
    for (const bool firstStart : {false, true}) {
        SCOPED_TRACE(firstStart ? "first start" : "start");
        {
            // The block ends the store before the program starts and reads the same settings.
            CSettingsStore store;
            store.PutString(QStringLiteral("Misc"), QStringLiteral("Option1"), QStringLiteral("1"));
            store.PutInt(QStringLiteral("Misc"), QStringLiteral("PrevVersionChecked"), firstStart ? 0 : 1);
            store.PutInt(QStringLiteral("Navigator"), QStringLiteral("Hide"), 1);
        }
        // An old log may already hold the idle entry, which would end the wait before the program
        // is ready.
        QFile::remove(log);
        QProcess program;
        program.setProgram(QStringLiteral(ZV_PROGRAM_PATH));
        program.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        program.start();
        ASSERT_TRUE(program.waitForStarted());
        // Opens the file anew each time, because another process creates it and goes on writing to
        // it.
        const auto idle = [&log] {
            QFile file(log);
            return file.open(QIODevice::ReadOnly) && file.readAll().contains("\tEvent loop idle");
        };
        QDeadlineTimer deadline(30000);
        while (!idle() && !deadline.hasExpired()) QThread::msleep(20);
        // Asked once more after the loop, which ends both on success and when the 30 seconds are
        // over.
        const bool wasIdle = idle();
        // The mappings can be read only while the process lives. It is ended before the first
        // fatal check, so a failure does not leave it running.
        const QStringList mapped = MappedLibraries(program.processId());
        program.kill();
        program.waitForFinished();
        ASSERT_TRUE(wasIdle);
        // Widgets must be there in any case. If the list were empty because it could not be read,
        // the checks for absent libraries below would all pass.
        ASSERT_FALSE(mapped.filter(QStringLiteral("/libQt6Widgets.so")).isEmpty());
        // The leading slash ties each name to the start of a file name, and the open end lets any
        // version suffix match.
        for (const char* later : {"/libcurl", "/libraw", "/libQt6Network", "/libgnutls", "/libkrb5"})
            EXPECT_TRUE(mapped.filter(QLatin1String(later)).isEmpty()) << later;
        QStringList imagePlugins;
        for (const QString& path : mapped.filter(QStringLiteral("/imageformats/")))
            imagePlugins << QFileInfo(path).fileName();
        // The mappings come in the order of their addresses, so the names are sorted before
        // comparing.
        imagePlugins.sort();
        EXPECT_EQ(imagePlugins, (QStringList{QStringLiteral("libqjpeg.so"), QStringLiteral("libqsvg.so"),
                                             QStringLiteral("libqtiff.so")}));
    }
}

TEST(Startup, DatabasePageOkGoesOn) {
    test::LookScope look;  // the start-up gives the whole application its look
    test::CScriptedServices services;
    CSettingsStore store;
    store.PutString(QStringLiteral("Misc"), QStringLiteral("Option1"), QStringLiteral("1"));
    CZelvoria2App app(test::NoVault());
    // Leaves the start without a template to copy, so it has no database and offers the page,
    // which answers OK at once.
    app.SetProgramFolder(test::MakeTempFolder(QStringLiteral("empty-program")));
    app.SetDatabasePage([](CAppData&) { return true; });
    EXPECT_TRUE(app.InitInstance());
    // No event loop has run yet, so the entry written when the loop is idle does not follow.
    EXPECT_EQ(LogTexts().last(), QStringLiteral("Open windows"));
}

// An empty setting and a missing folder below an existing one give way to the preview folder. An
// existing folder stays, as does one whose top folder is missing.
TEST(Startup, ThumbnailFolderFallback) {
    const QString existing = test::MakeTempFolder(QStringLiteral("thumbs"));
    struct Case {
        QString folder;
        bool replaced;
    } cases[] = {
        {QString(), true},
        {existing, false},
        {existing + QStringLiteral("/missing"), true},
        {QStringLiteral("/no-such-top-folder/thumbs"), false},  // its drive is not there: kept
    };
    CAppData appData(test::NoVault());
    for (const Case& c : cases) {
        // Set in every round, because a replacement changes the option the next case would start
        // from.
        appData.GetOptionThumb().SetFolder(c.folder);
        EXPECT_EQ(EnsureThumbnailFolder(appData), c.replaced) << c.folder.toStdString();
        if (c.replaced) {
            EXPECT_EQ(appData.GetOptionThumb().GetFolder(),
                      appData.GetDataFolder() + QStringLiteral("Preview"));
        }
    }
}

TEST(Startup, DataFolderDatabaseAndLogAreTheOwnersAlone) {
    CAppData appData(test::NoVault());
    appData.SetProgramFolder(QCoreApplication::applicationDirPath());
    const QString folder = appData.GetDataFolder();
    // Opens the existing folder to others first, so the test shows that permissions are tightened
    // and not only set on creation.
    QFile::setPermissions(folder, QFile::permissions(folder) | QFile::ReadOther | QFile::ExeOther);
    ASSERT_TRUE(CreateDataFolders(folder));
    // The mask 0x0777 takes in user, group and others and leaves out the owner bits, which Qt
    // reports separately. Equality thus means that group and others have no permission left.
    EXPECT_EQ(QFile::permissions(folder) & 0x0777, QFile::ReadUser | QFile::WriteUser | QFile::ExeUser);
    // With the default copy removed and the configured file missing, a new copy has to be made,
    // and it is this copy whose permissions are checked.
    QFile::remove(appData.GetDefaultDatabasePath());
    appData.SetDatabasePath(test::TestHome() + QStringLiteral("/gone.db"));
    ASSERT_TRUE(EnsureDatabaseFile(appData));
    EXPECT_EQ(QFile::permissions(appData.GetDatabasePath()) & 0x0777, QFile::ReadUser | QFile::WriteUser);
    const QString log = folder + QStringLiteral("logfile.txt");
    test::WriteFile(log, "old");
    // As with the folder, the log exists and is readable by others before Clear(), which has to
    // take that away.
    QFile::setPermissions(log, QFile::permissions(log) | QFile::ReadOther | QFile::ReadGroup);
    CLogFile::GetInstance().SetPath(log);
    CLogFile::GetInstance().Clear();
    // The log is one object for the whole process, so the path set for this test is taken back.
    CLogFile::GetInstance().SetPath(QString());
    EXPECT_EQ(QFile::permissions(log) & 0x0777, QFile::ReadUser | QFile::WriteUser);
}

TEST(Startup, ConfiguredDatabaseThatExistsIsNeverReplaced) {
    CAppData appData(test::NoVault());
    appData.SetProgramFolder(QCoreApplication::applicationDirPath());
    CreateDataFolders(appData.GetDataFolder());
    // The default copy exists already: it becomes the database without being overwritten.
    test::WriteFile(appData.GetDefaultDatabasePath(), "kept");
    // The configured file does not exist, so the default path takes its place. That file's content
    // is no database, which shows that only its existence counts here.
    appData.SetDatabasePath(test::TestHome() + QStringLiteral("/gone.db"));
    EXPECT_TRUE(EnsureDatabaseFile(appData));
    EXPECT_EQ(appData.GetDatabasePath(), appData.GetDefaultDatabasePath());
    EXPECT_EQ(test::ReadFile(appData.GetDefaultDatabasePath()), QByteArray("kept"));
    // The path now names an existing file, so nothing changes and the result is false: it tells
    // whether the path was replaced.
    EXPECT_FALSE(EnsureDatabaseFile(appData));
}

TEST(Startup, TakeOverOfThePreviousVersion) {
    test::CScriptedServices services;
    {
        // Three kinds of values: a number that must be taken over, a database path that must not
        // replace the current one, and a window entry that must arrive in the new profile as it
        // is.
        CSettingsStore previous(QStringLiteral("Zelvoria 2.8"));
        previous.PutInt(QStringLiteral("BildNr"), QStringLiteral("Len"), 9);
        previous.PutString(QStringLiteral("Database"), QStringLiteral("DBName010"),
                           QStringLiteral("/old/db.mdb"));
        previous.PutString(QStringLiteral("Window Search"), QStringLiteral("X2"), QStringLiteral("333"));
    }
    EXPECT_TRUE(HasPreviousVersion());
    CAppData appData(test::NoVault());
    appData.Load();
    // Set after Load() and before the take-over, so these are the current values that must survive
    // it.
    appData.SetDatabasePath(QStringLiteral("/current/db"));
    appData.GetOptionThumb().SetFolder(QStringLiteral("/current/thumbs"));
    TakeOverPreviousVersion(appData, nullptr);
    EXPECT_EQ(appData.GetSettingsStore().ProfileName(), QStringLiteral("Zelvoria4"));
    EXPECT_EQ(appData.GetDatabasePath(), QStringLiteral("/current/db"));
    EXPECT_EQ(appData.GetOptionThumb().GetFolder(), QStringLiteral("/current/thumbs"));
    EXPECT_EQ(appData.GetOptionBildNr().GetLen(), 9);
    // A second store on the same profile shows that the values were written and are not just held
    // in appData.
    const CSettingsStore current(QStringLiteral("Zelvoria4"));
    EXPECT_EQ(current.GetInt(QStringLiteral("BildNr"), QStringLiteral("Len"), 0), 9);
    EXPECT_EQ(current.GetString(QStringLiteral("Database"), QStringLiteral("DBName010")),
              QStringLiteral("/current/db"));
    EXPECT_EQ(current.GetString(QStringLiteral("Window Search"), QStringLiteral("X2")),
              QStringLiteral("333"));
}

}  // namespace
}  // namespace zv
