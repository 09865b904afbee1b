// The web transfer wizard offscreen: paging, the page checks, the FTP page's files and the run's start.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include "CAppData.h"
#include "CDiaWeb.h"
#include "CDiaWebDb.h"
#include "CDiaWebFtp.h"
#include "CDiaWebImage.h"
#include "CDiaWebTransfer.h"
#include "COptionWeb.h"
#include "CStringTable.h"
#include "CommandIds.h"
#include "CommandList.h"
#include "DialogDriver.h"
#include "DlgCDiaWebDb.h"
#include "DlgCDiaWebFtp.h"
#include "DlgCDiaWebImage.h"
#include "DlgCDiaWebTransfer.h"
#include "ExportCommands.h"
#include "FtpTestServer.h"
#include "RecordingHub.h"
#include "StringIds.h"
#include "TestEnvironment.h"
#include "TestFiles.h"
#include "UserMessages.h"
#include "WebTransferFixture.h"
#include "WinTypes.h"

namespace zv::test::web_transfer_wizard {
namespace {

// Plays the user on the five-page wizard and checks what each step leaves behind: message boxes,
// focus, stored settings, files and what reached the FTP server. A test first queues the answers
// to the questions and file dialogs it expects, because these come up while the wizard is modal.
// It then gives a script that clicks and fills controls by their ids and ends with Cancel or with
// a finished run. The wizard takes its settings from the application data, so values saved by one
// opening are there for the next.
constexpr int kNext = CWizardFrame::kNextButton;
constexpr int kBack = CWizardFrame::kBackButton;

namespace I = DlgCDiaWebImage;
namespace F = DlgCDiaWebFtp;

// Pages count from 0: thumbnails, detail images, data sets, FTP and the run. The tests compare
// CurrentPage with these numbers.
class WebTransferWizardTest : public WebTransferFixture {
  protected:
    // Builds a new wizard for each call, so that a second call shows what was saved and not what
    // an earlier script left in the fields. The working folder is the fixture's, which keeps a
    // started run out of the user's cache. Returns the dialog's result.
    int Open(const std::function<void(CDiaWeb&)>& script, bool withList = true) {
        CDiaWeb wizard(appData);
        if (withList) wizard.SetPictureList(m_pictures);
        wizard.TransferPage()->SetWorkFolder(m_work);
        return RunModal(wizard, [&](CDialogBase& d) { script(static_cast<CDiaWeb&>(d)); });
    }
    bool Enabled(CDiaWeb& wizard, int id) { return wizard.GetDlgItem(id)->isEnabled(); }
    // From the start to the FTP page, with the pages as saved.
    void ToFtpPage(CDiaWeb& wizard) {
        // The three pages before the FTP page must accept their stored values, or a click leaves
        // the wizard where it is. The assertion below then returns from this helper only; the
        // calling script goes on.
        for (int i = 0; i < 3; ++i) Click(wizard, kNext);
        ASSERT_EQ(wizard.CurrentPage(), 3);
    }
    QStringList Boxes() { return services.messageBoxes.Texts(); }

    // Takes the messages sent to the application; the paging test reads the help number from it.
    CRecordingHub m_hub;
};

TEST_F(WebTransferWizardTest, PagesTurnWithTheirTitlesButtonsAndHelp) {
    m_web.SetFtpServer(QString());
    Open([&](CDiaWeb& wizard) {
        const int titles[] = {Str::TitleWeb1, Str::TitleWeb2, Str::TitleWeb3, Str::TitleWeb4, Str::TitleWeb5};
        // Each pass checks one page and then turns to the next. In the last pass the button is
        // disabled and the click must do nothing, so the page is still 4 after the loop.
        for (int page = 0; page < 5; ++page) {
            SCOPED_TRACE(page);
            ASSERT_EQ(wizard.CurrentPage(), page);
            EXPECT_EQ(wizard.windowTitle(), LoadString(titles[page]));
            EXPECT_EQ(Enabled(wizard, kBack), page > 0);
            EXPECT_EQ(Enabled(wizard, kNext), page < 4);
            EXPECT_TRUE(Enabled(wizard, IDCANCEL));
            QTest::keyClick(&wizard, Qt::Key_F1);
            // The pages' help numbers follow one another: 93 for page 0 up to 97 for page 4. The
            // last recorded call is the one from this pass's key.
            EXPECT_EQ(m_hub.ArgumentsOf(UM_SHOW_HELP).back(), 93 + page);
            SaveScreenshot(&wizard, QStringLiteral("CDiaWeb-%1").arg(page + 1));
            if (page == 3) {
                // An FTP transfer without server or account holds the wizard on this page, and the
                // next pass would find page 3 instead of 4. The server name is also what the store
                // is asked for at the end.
                wizard.FtpPage()->SetDlgItemText(F::Server, "ftp.example.org");
                wizard.FtpPage()->SetDlgItemText(F::Account, "gallery");
            }
            Click(wizard, kNext);
        }
        EXPECT_EQ(wizard.CurrentPage(), 4) << "no page after the run's";
        // The run's page busy: no way out but its own "Abbrechen"; idle again: back and cancel.
        wizard.OnUserMessage({UM_WIZARD_PAGE_BUSY, 1, 0});
        EXPECT_FALSE(Enabled(wizard, kBack));
        EXPECT_FALSE(Enabled(wizard, kNext));
        EXPECT_FALSE(Enabled(wizard, IDCANCEL));
        wizard.OnUserMessage({UM_WIZARD_PAGE_BUSY, 0, 0});
        EXPECT_TRUE(Enabled(wizard, kBack));
        // Going idle must not simply switch every button on: the run's page is the last one, so
        // there is still nothing to go on to.
        EXPECT_FALSE(Enabled(wizard, kNext));
        EXPECT_TRUE(Enabled(wizard, IDCANCEL));
        Click(wizard, kBack);
        EXPECT_EQ(wizard.CurrentPage(), 3);
        EXPECT_TRUE(Enabled(wizard, kNext));
        for (int i = 0; i < 3; ++i) Click(wizard, kBack);
        EXPECT_EQ(wizard.CurrentPage(), 0);
        EXPECT_FALSE(Enabled(wizard, kBack));
        // Cancel closes the wizard but takes back nothing that the pages saved when they were
        // left; the check after the script relies on that.
        Click(wizard, IDCANCEL);
    });
    // Each page saved its section when it was left.
    EXPECT_EQ(appData.GetSettingsStore().GetString("Web", "FtpServer", QString()), "ftp.example.org");
}

// One set of field values for the detail page. The loop first fills in values that pass, then
// calls fill, so a refusal comes from the case's own change. Without messages the page must be
// left.
struct ImageCheckCase {
    const char* name;
    std::function<void(CDialogBase&)> fill;
    QStringList messages;
    int focus;  // the control with the focus when the page stays; 0 when it is left
};

TEST_F(WebTransferWizardTest, ImagePagesCheckTheirFieldsInOrder) {
    const auto text = [](int id) { return LoadString(id); };
    const auto set = [](std::initializer_list<std::pair<int, const char*>> fields) {
        return [fields](CDialogBase& page) {
            for (const auto& [id, value] : fields) page.SetDlgItemText(id, QLatin1String(value));
        };
    };
    const auto custom = [](std::initializer_list<std::pair<int, const char*>> fields) {
        return [fields](CDialogBase& page) {
            page.CheckDlgButton(I::Sharpen, true);
            page.Item<QRadioButton>(I::SharpenCustom)->setChecked(true);
            for (const auto& [id, value] : fields) page.SetDlgItemText(id, QLatin1String(value));
        };
    };
    // The groups are checked in the order transparency, quality, sharpening, size, and the first
    // one with an error ends the check: radius 101 with size 10 gives only the radius message.
    // Within sharpening the check goes on, so radius 2 and amount 7 give two messages and the
    // focus ends on the later field. For the size both ends, 150 and 600, are inside the range.
    const ImageCheckCase cases[] = {
        {"radius 2 and amount 7 both said",
         custom({{I::Radius, "2"}, {I::Amount, "7"}}),
         {text(Str::MsgRadiusRange), text(Str::MsgAmountRange)},
         I::Amount},
        {"threshold 256", custom({{I::Threshold, "256"}}), {text(Str::MsgThresholdRange)}, I::Threshold},
        {"size 149", set({{I::Size, "149"}}), {text(Str::MsgDetailSizeRange).arg(150).arg(600)}, I::Size},
        {"size 601", set({{I::Size, "601"}}), {text(Str::MsgDetailSizeRange).arg(150).arg(600)}, I::Size},
        {"size 600.9 and transparency 100 pass", set({{I::Size, "600.9"}, {I::Alpha, "100"}}), {}, 0},
        {"transparency before quality",
         set({{I::Alpha, "101"}, {I::Quality, "101"}}),
         {text(Str::MsgTransparencyRange)},
         I::Alpha},
        {"quality before sharpening",
         [&](CDialogBase& page) {
             custom({{I::Radius, "2"}})(page);
             page.SetDlgItemText(I::Quality, "101");
         },
         {text(Str::MsgQualityRange)},
         I::Quality},
        {"sharpening before size",
         custom({{I::Radius, "101"}, {I::Size, "10"}}),
         {text(Str::MsgRadiusRange)},
         I::Radius},
        {"empty watermark", set({{I::SignText, ""}}), {text(Str::MsgWatermarkMissing)}, I::SignText},
        {"groups off are not checked",
         [](CDialogBase& page) {
             for (const int id : {int{I::Sign}, int{I::Compress}, int{I::Sharpen}, int{I::SizeOn}})
                 page.CheckDlgButton(id, false);
             // No number stands in three of these fields, yet the page must be left without a
             // message, as their groups are off.
             for (const int id : {int{I::Alpha}, int{I::Quality}, int{I::Size}, int{I::SignText}})
                 page.SetDlgItemText(id, "x");
         },
         {},
         0},
        {"nothing checked without images",
         [](CDialogBase& page) {
             // The watermark group stays ticked from the setup, so it is the missing tick for the
             // images alone that spares the transparency its check.
             page.CheckDlgButton(I::Create, false);
             page.SetDlgItemText(I::Alpha, "x");
         },
         {},
         0},
    };
    for (const ImageCheckCase& c : cases) {
        SCOPED_TRACE(c.name);
        // The recorder of message boxes is shared by all cases; without this a case would also see
        // the messages of those before it.
        services.messageBoxes.Clear();
        Open([&](CDiaWeb& wizard) {
            Click(wizard, kNext);
            CDiaWebImage& page = *wizard.DetailPage();
            page.CheckDlgButton(I::Create, true);
            // Sharpening is not among these groups; the cases about radius, amount or threshold
            // tick it themselves.
            for (const int id : {int{I::Sign}, int{I::Compress}, int{I::SizeOn}})
                page.CheckDlgButton(id, true);
            page.SetDlgItemText(I::SignText, "Foto");
            page.SetDlgItemText(I::Alpha, "50");
            page.SetDlgItemText(I::Quality, "90");
            page.SetDlgItemText(I::Size, "400");
            c.fill(page);
            // Clicked twice: the page enables its fields as the user's clicks would.
            Click(page, I::Create);
            // The second click brings the tick back to what the case had set, so the case without
            // images still has it off.
            Click(page, I::Create);
            Click(wizard, kNext);
            EXPECT_EQ(Boxes(), c.messages);
            // Next leads from page 1 to page 2 when nothing is refused; with a message the wizard
            // must stay on page 1.
            EXPECT_EQ(wizard.CurrentPage(), c.messages.isEmpty() ? 2 : 1);
            if (c.focus != 0) {
                EXPECT_EQ(wizard.focusWidget(), page.GetDlgItem(c.focus));
            }
            Click(wizard, IDCANCEL);
        });
    }
    // What passed is saved; the thumbnail page has no size.
    Open([&](CDiaWeb& wizard) {
        // Asked relative to the page, the answer depends on the field itself being hidden and not
        // on whether the page or the window is on screen.
        EXPECT_FALSE(wizard.ThumbnailPage()->GetDlgItem(I::Size)->isVisibleTo(wizard.ThumbnailPage()));
        EXPECT_FALSE(wizard.ThumbnailPage()->GetDlgItem(I::SizeOn)->isVisibleTo(wizard.ThumbnailPage()));
        EXPECT_EQ(wizard.ThumbnailPage()->GetDlgItemText(I::Create), LoadString(Str::WebCreateThumbs));
        // 600.9 was cut to 600; rounded up it would have been 601, which is refused. The two later
        // cases that passed, "x" with the size off and 400 with the images off, have not replaced
        // it.
        EXPECT_EQ(wizard.DetailPage()->GetDlgItemText(I::Size), "600");
        Click(wizard, IDCANCEL);
    });
}

// The kind of transfer decides what is checked: by FTP the server and the account, into folders
// the two PC folders. A blank counts as empty: it is refused as a server or account, but accepted
// as a folder.
TEST_F(WebTransferWizardTest, FtpPageChecksItsTransferAndMakesTheFolders) {
    const QString base = MakeTempFolder("roots");
    // A focus of 0 means that the page is left and the run's page follows; otherwise it is the
    // control that must have the focus on the page that stays.
    struct Case {
        const char* name;
        bool ftp;
        QString server, account, root, eventRoot;
        std::vector<int> answers;  // to the questions
        QStringList messages;
        int focus;
        QStringList made;  // below base
    };
    // The gallery folder is asked for and made before the event folder comes up. Refusing the
    // second therefore keeps the page but leaves "g2" with its three sub-folders on the disk. An
    // event folder gets only the two for images, as the data sets go to the gallery.
    const Case cases[] = {
        {"no server", true, " ", "a", {}, {}, {}, {LoadString(Str::MsgFtpServerMissing)}, F::Server, {}},
        {"no account", true, "s", " ", {}, {}, {}, {LoadString(Str::MsgFtpAccountMissing)}, F::Account, {}},
        {"folders empty", false, {}, {}, " ", "", {}, {}, 0, {}},
        {"no drive",
         false,
         {},
         {},
         "/zv-no-such-top/gallery",
         {},
         {},
         {LoadString(Str::MsgNoDrive)},
         F::PcRoot,
         {}},
        {"invalid name",
         false,
         {},
         {},
         base + "/gal?lery",
         {},
         {},
         {LoadString(Str::MsgInvalidFolder)},
         F::PcRoot,
         {}},
        {"gallery root not to be made",
         false,
         {},
         {},
         base + "/g",
         {},
         {IDNO},
         {LoadString(Str::AskCreateGalleryRoot)},
         F::PcRoot,
         {}},
        {"both made",
         false,
         {},
         {},
         base + "/g",
         base + "/e",
         {IDYES, IDYES},
         {LoadString(Str::AskCreateGalleryRoot), LoadString(Str::AskCreateEventRoot)},
         0,
         {"e", "e/pic_large", "e/pic_small", "g", "g/pic_large", "g/pic_small", "g/sqlimport"}},
        {"event root refused",
         false,
         {},
         {},
         base + "/g2",
         base + "/e2",
         {IDYES, IDNO},
         {LoadString(Str::AskCreateGalleryRoot), LoadString(Str::AskCreateEventRoot)},
         F::PcEventRoot,
         {"g2", "g2/pic_large", "g2/pic_small", "g2/sqlimport"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        services.messageBoxes.Clear();
        // Queued before the wizard opens and used up in this order: the gallery question takes the
        // first answer, the event question the second.
        for (const int answer : c.answers) services.messageBoxes.Answer(answer);
        // Each case starts with an empty base. A folder left by an earlier case would exist
        // already, and the question about making it would not come.
        QDir(base).removeRecursively();
        QDir().mkpath(base);
        Open([&](CDiaWeb& wizard) {
            ToFtpPage(wizard);
            CDiaWebFtp& page = *wizard.FtpPage();
            page.Item<QRadioButton>(c.ftp ? F::TypeFtp : F::TypeFolder)->setChecked(true);
            page.SetDlgItemText(F::Server, c.server);
            page.SetDlgItemText(F::Account, c.account);
            page.SetDlgItemText(F::PcRoot, c.root);
            page.SetDlgItemText(F::PcEventRoot, c.eventRoot);
            Click(wizard, kNext);
            EXPECT_EQ(Boxes(), c.messages);
            EXPECT_EQ(wizard.CurrentPage(), c.focus == 0 ? 4 : 3);
            if (c.focus != 0) {
                EXPECT_EQ(wizard.focusWidget(), page.GetDlgItem(c.focus));
            }
            Click(wizard, IDCANCEL);
        });
        QStringList made;
        QDirIterator it(base, QDir::Dirs | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
        while (it.hasNext()) made << QDir(base).relativeFilePath(it.next());
        // The iterator promises no order, so the list is sorted before it is compared.
        made.sort();
        EXPECT_EQ(made, c.made);
    }
    EXPECT_EQ(appData.GetSettingsStore().GetInt("Web", "TypeFtp", 1), 0);
    // Only a page that is left saves its fields. "both made" was the last case to get through;
    // "event root refused" stayed on the page, so "g2" is not stored.
    EXPECT_EQ(appData.GetSettingsStore().GetString("Web", "PcRootFolder", QString()), base + "/g");
}

TEST_F(WebTransferWizardTest, FtpSettingsFilesKeepNoPassword) {
    const QString folder = MakeTempFolder("zft");
    const QString empty = folder + "/empty.zft";
    const QString full = folder + "/full.zft";
    const QString given = folder + "/given.zft";
    // A file of an earlier version with a password in it.
    QByteArray withPassword = QByteArray::fromHex("0100000001000000");
    for (const QByteArray& text : {QByteArray("ftp.old.org"), QByteArray("olduser"), QByteArray("Old-Pw1"),
                                   QByteArray("oldroot"), QByteArray()}) {
        // Each text is written as its length in four bytes, in the machine's own byte order,
        // followed by its bytes without a terminator: "olduser" is the length 7 and seven bytes,
        // the empty text a length alone.
        const qint32 size = static_cast<qint32>(text.size());
        withPassword += QByteArray(reinterpret_cast<const char*>(&size), 4) + text;
    }
    WriteFile(given, withPassword);
    WriteFile(folder + "/broken.zft", "not a settings file");
    // The four answers serve the clicks below in turn: two times saving, then loading the broken
    // file, then loading the given one.
    services.fileDialogs.Answer(empty);
    services.fileDialogs.Answer(full);
    services.fileDialogs.Answer(folder + "/broken.zft");
    services.fileDialogs.Answer(given);
    Open([&](CDiaWeb& wizard) {
        ToFtpPage(wizard);
        CDiaWebFtp& page = *wizard.FtpPage();
        page.Item<QRadioButton>(F::TypeFolder)->setChecked(true);
        Click(page, F::SaveSettings);
        page.Item<QRadioButton>(F::TypeFtp)->setChecked(true);
        page.SetDlgItemText(F::Server, "ftp.example.org");
        page.SetDlgItemText(F::Account, "gallery");
        page.SetDlgItemText(F::Password, "Secret-77");
        page.SetDlgItemText(F::FtpRoot, "web");
        Click(page, F::SaveSettings);
        // A file that is no settings file changes nothing.
        Click(page, F::LoadSettings);
        EXPECT_EQ(Boxes(), QStringList{LoadString(Str::MsgFileCannotBeOpened)});
        EXPECT_EQ(page.GetDlgItemText(F::Server), "ftp.example.org");
        Click(page, F::LoadSettings);
        EXPECT_EQ(page.GetDlgItemText(F::Server), "ftp.old.org");
        EXPECT_EQ(page.GetDlgItemText(F::Account), "olduser");
        // Loading still takes over a password that a file holds; it is saving that leaves it out.
        EXPECT_EQ(page.GetDlgItemText(F::Password), "Old-Pw1");
        EXPECT_EQ(page.GetDlgItemText(F::FtpRoot), "oldroot");
        Click(wizard, IDCANCEL);
    });
    // The size follows from the layout built above: eight leading bytes and five lengths of four
    // bytes, with no text behind them, make 8 + 5 * 4 = 28.
    EXPECT_EQ(QFileInfo(empty).size(), 28);
    const QByteArray written = ReadFile(full);
    // Finding the server's name shows that texts stand readable in the file, so the search for the
    // password below would find it too.
    EXPECT_TRUE(written.contains("ftp.example.org"));
    EXPECT_FALSE(written.contains("Secret-77"));
    EXPECT_EQ(services.fileDialogs.AskedDialogs()[0].filter.contains("*.zft"), true);
    // "Passwort speichern" was off: the password is in neither the profile nor the keyring.
    EXPECT_TRUE(appData.GetSettingsStore().GetString("Web", "FtpPassword", QString()).isEmpty());
    EXPECT_TRUE(m_vault->entries.isEmpty());
}

TEST_F(WebTransferWizardTest, RunAsksForAMissingPasswordAndClosesTheWizardAfterwards) {
    CFtpTestServer server({});
    ASSERT_TRUE(server.StartError().isEmpty()) << server.StartError().toStdString();
    MakeServerFolders(server);
    // The wizard reads the store and not the fixture's option objects, so the server, the account
    // and the watermark setting have to be put there.
    CSettingsStore& store = appData.GetSettingsStore();
    store.PutString("Web", "FtpServer", "127.0.0.1");
    store.PutString("Web", "FtpAccount", CFtpTestServer::kUser);
    store.PutString("Web", "FtpRootFolder", "gallery");
    // With the password not kept, its field starts empty and the run has to ask for it.
    store.PutInt("Web", "FtpPasswordStore", 0);
    for (const char* section : {"OptionWebThumb", "OptionWebImage"}) store.PutInt(section, "CheckSign", 0);
    services.textQuestions.Answer(CFtpTestServer::kPassword);
    const int result = Open([&](CDiaWeb& wizard) {
        // The test server has a port of its own, which the page must know before the run starts.
        wizard.TransferPage()->SetFtpPort(server.Port());
        ToFtpPage(wizard);
        EXPECT_TRUE(wizard.FtpPage()->GetDlgItemText(F::Password).isEmpty());
        Click(wizard, kNext);
        ASSERT_EQ(wizard.CurrentPage(), 4);
        Click(*wizard.TransferPage(), DlgCDiaWebTransfer::Start);
        // The run's end closes the wizard once the page's handler has returned.
        QCoreApplication::processEvents();
    });
    EXPECT_EQ(result, IDOK) << "a run that went through closes the wizard";
    // Must hold before the next line looks at the first question, which would otherwise not exist.
    ASSERT_EQ(services.textQuestions.AskedQuestions().size(), 1u);
    EXPECT_TRUE(services.textQuestions.AskedQuestions()[0].masked);
    EXPECT_EQ(Boxes(), QStringList{LoadString(Str::MsgRunDone)});
    // W-1 and W-3 as thumbnail and as detail image make four files, the two data files make six.
    EXPECT_EQ(Arrived(server, 6).size(), 6) << "no event root: the event picture stays home";
    EXPECT_TRUE(store.GetString("Web", "FtpPassword", QString()).isEmpty());
    EXPECT_TRUE(m_vault->entries.isEmpty());
    EXPECT_FALSE(Log().contains(CFtpTestServer::kPassword));
}

// Uses application data of its own for each case, because whether a keyring is there is settled
// when the vault is made.
TEST_F(WebTransferWizardTest, APasswordToBeKeptWithoutKeyringIsSaid) {
    struct Case {
        const char* name;
        bool keyring;
        QStringList messages;
        QString kept;
    };
    const Case cases[] = {
        {"keyring", true, {}, "Keep-3x"},
        {"no keyring", false, {LoadString(Str::MsgWebPasswordNotKept)}, QString()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        services.messageBoxes.Clear();
        // The application data below takes ownership; this pointer only serves to look into the
        // vault afterwards and is valid as long as that object lives, to the end of the pass.
        auto* vault = new FakePasswordVault(c.keyring);
        CAppData other{std::unique_ptr<IPasswordVault>(vault)};
        CDiaWeb wizard(other);
        RunModal(wizard, [&](CDialogBase&) {
            ToFtpPage(wizard);
            CDiaWebFtp& page = *wizard.FtpPage();
            page.SetDlgItemText(F::Server, "ftp.example.org");
            page.SetDlgItemText(F::Account, "gallery");
            page.SetDlgItemText(F::Password, "Keep-3x");
            page.CheckDlgButton(F::StorePassword, true);
            Click(wizard, kNext);
            EXPECT_EQ(wizard.CurrentPage(), 4) << "the page is left either way";
            Click(wizard, IDCANCEL);
        });
        EXPECT_EQ(Boxes(), c.messages);
        QString kept;
        // The result of reading is not needed: without a keyring nothing is found and the text
        // stays empty, which is what the case expects.
        vault->Read(COptionWeb::kVaultKey, &kept);
        EXPECT_EQ(kept, c.kept);
    }
}

TEST_F(WebTransferWizardTest, WizardWithoutAListSendsNothing) {
    CCommandList registry;
    RegisterExportCommands(registry, appData);
    ASSERT_TRUE(registry.IsCommandEnabled(Cmd::WebTransferWizard));
    bool opened = false;
    // Set up before the command runs, since the command returns only after its dialog has closed.
    WhenModal([&](CDialogBase& dialog) {
        auto* wizard = qobject_cast<CDiaWeb*>(&dialog);
        ASSERT_NE(wizard, nullptr);
        // If no dialog came up, the script and its checks would never run; this flag makes the
        // test fail in that case.
        opened = true;
        // No list at all, which is not the same as a list without pictures.
        EXPECT_FALSE(wizard->TransferPage()->GetPictureList().has_value());
        // Set before the start, so that the check at the end looks at the folder a run would have
        // used.
        wizard->TransferPage()->SetWorkFolder(m_work);
        // Called directly, as the wizard still shows its first page and the run's page has not
        // been reached.
        wizard->TransferPage()->OnStart();
        Click(dialog, IDCANCEL);
    });
    registry.RunCommand(Cmd::WebTransferWizard);
    EXPECT_TRUE(opened);
    EXPECT_EQ(Boxes(), QStringList{LoadString(Str::MsgSelectOneEntry)});
    // A run prepares its working folder before it makes any file, so a missing folder shows that
    // the start ended with the message.
    EXPECT_FALSE(QDir(m_work).exists()) << "no run began";
}

}  // namespace
}  // namespace zv::test::web_transfer_wizard
