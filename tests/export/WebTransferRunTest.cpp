// The web transfer run against a real FTP server on 127.0.0.1 and into folders.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QImageReader>
#include <QTimer>
#include <functional>

#include "COpFtpTransfer.h"
#include "COpWebTransfer.h"
#include "CStringTable.h"
#include "FtpTestServer.h"
#include "IWebRunProgress.h"
#include "MetaFileBuilder.h"
#include "StringIds.h"
#include "SystemReason.h"
#include "TestFiles.h"
#include "WebTransferFixture.h"
#include "WebTransferFolder.h"

namespace zv::web_transfer_run {
namespace {

#define ASSERT_WEB_SERVER(server) \
    ASSERT_TRUE((server).StartError().isEmpty()) << (server).StartError().toStdString()

// Records the status lines; calls onPart with the status at hand and the part bar's position.
class CRunProgress : public IWebRunProgress {
  public:
    void SetPartRange(int) override {}
    void SetPartPosition(int position) override {
        if (onPart) onPart(statuses.isEmpty() ? QString() : statuses.last(), position);
    }
    void SetTotalRange(int count) override { ranges << count; }
    void StepTotal() override { ++steps; }
    void SetStatus(const QString& text) override { statuses << text; }

    std::function<void(const QString&, int)> onPart;
    QStringList statuses;
    QList<int> ranges;
    int steps = 0;
};

class WebTransferRunTest : public test::WebTransferFixture {
  protected:
    // A run of the fixture's pictures with its settings into the working folder.
    std::unique_ptr<COpWebTransfer> Op(int port = 21) {
        auto op = std::make_unique<COpWebTransfer>(m_path, appData.GetConnectionString(), m_web, m_thumbs,
                                                   m_detail, m_imaging);
        op->SetPictureList(m_pictures);
        op->SetWorkFolder(m_work);
        op->SetProgress(&m_progress);
        op->SetFtpPort(port);
        op->SetFtpClock(&m_clock);
        op->SetYear(2026);
        return op;
    }
    QString Work(const QString& file) const { return m_work + "/" + file; }

    CRunProgress m_progress;
    test::CNoWaitClock m_clock;
};

const QString kPassword = QLatin1String(test::CFtpTestServer::kPassword);

mode_t Mode(const QString& path) {
    struct stat info {};
    return ::stat(QFile::encodeName(path).constData(), &info) == 0 ? info.st_mode & 07777 : 0;
}

struct FlagCase {
    const char* name;
    bool thumbs;
    bool detail;
    bool data;
    bool transferOnly;
    bool createOnly;
    bool ftp;
    bool eventRoot;
    bool earlierRun;  // a create-only run left its files in the working folder before
    int code;
    QStringList arrived;  // in order by FTP; sorted below the targets for a folder copy
};

TEST_F(WebTransferRunTest, FlagsDecideWhatArrivesWhere) {
    const QStringList allFtp{"/gallery/pic_small/W-3.jpg",  "/gallery/pic_small/W-1.jpg",
                             "/events/pic_small/W-2.jpg",   "/gallery/pic_large/W-3.jpg",
                             "/gallery/pic_large/W-1.jpg",  "/events/pic_large/W-2.jpg",
                             "/gallery/sqlimport/data.txt", "/gallery/sqlimport/Data.zip"};
    const QStringList allCopy{"events/pic_large/W-2.jpg",   "events/pic_small/W-2.jpg",
                              "gallery/pic_large/W-1.jpg",  "gallery/pic_large/W-3.jpg",
                              "gallery/pic_small/W-1.jpg",  "gallery/pic_small/W-3.jpg",
                              "gallery/sqlimport/data.txt", "gallery/sqlimport/data.zip"};
    const FlagCase cases[] = {
        {"everything by FTP", true, true, true, false, false, true, true, false, 0, allFtp},
        {"no event root: event pictures stay home", true, true, true, false, false, true, false, false, 0,
         QStringList({"/gallery/pic_small/W-3.jpg", "/gallery/pic_small/W-1.jpg",
                      "/gallery/pic_large/W-3.jpg", "/gallery/pic_large/W-1.jpg",
                      "/gallery/sqlimport/data.txt", "/gallery/sqlimport/Data.zip"})},
        {"data only", false, false, true, false, false, true, true, false, 0,
         QStringList({"/gallery/sqlimport/data.txt", "/gallery/sqlimport/Data.zip"})},
        {"images only", true, true, false, false, false, true, true, false, 0, allFtp.mid(0, 6)},
        {"thumbnails only", true, false, false, false, false, true, true, false, 0, allFtp.mid(0, 3)},
        {"create only: nothing sent", true, true, true, false, true, true, true, false, 0, {}},
        {"transfer only sends what an earlier run made", true, true, true, true, false, true, true, true, 0,
         allFtp},
        {"transfer only without earlier files fails on the first",
         true,
         true,
         true,
         true,
         false,
         true,
         true,
         false,
         COpFtpTransfer::kLocalFileMissing,
         {}},
        {"folder copy", true, true, true, false, false, false, true, false, 0, allCopy},
        {"folder copy without event root", true, true, true, false, false, false, false, false, 0,
         allCopy.filter("gallery/")},
    };
    for (const FlagCase& c : cases) {
        SCOPED_TRACE(c.name);
        QDir(m_work).removeRecursively();
        test::CFtpTestServer server({});
        ASSERT_WEB_SERVER(server);
        MakeServerFolders(server);
        const QString target = test::MakeTempFolder("target");
        QDir(target).removeRecursively();
        for (const char* folder : {"gallery/pic_small", "gallery/pic_large", "gallery/sqlimport",
                                   "events/pic_small", "events/pic_large"})
            QDir(target).mkpath(QLatin1String(folder));
        m_web.SetFtpPassword(kPassword);
        m_web.SetFtpRootEventPic(c.eventRoot ? "events" : "");
        m_web.SetPcRootFolder(target + "/gallery");
        m_web.SetPcRootEventPic(c.eventRoot ? target + "/events" : "");
        m_web.SetTypeFtp(c.ftp ? 1 : 0);
        m_thumbs.SetCreate(c.thumbs ? 1 : 0);
        m_detail.SetCreate(c.detail ? 1 : 0);
        m_web.SetDbCreate(c.data ? 1 : 0);
        if (c.earlierRun) {
            m_web.SetDoOnlyCreateData(1);
            m_web.SetDataOnlyTransfer(0);
            ASSERT_EQ(Op(server.Port())->Run(), 0);
        }
        m_web.SetDataOnlyTransfer(c.transferOnly ? 1 : 0);
        m_web.SetDoOnlyCreateData(c.createOnly ? 1 : 0);

        auto op = Op(server.Port());
        const int code = op->Run();
        EXPECT_EQ(code, c.code) << op->ResultText(code).toStdString();
        if (c.ftp) {
            EXPECT_EQ(Arrived(server, static_cast<int>(c.arrived.size())), c.arrived);
            EXPECT_EQ(server.Events("LOGIN").filter("LOGIN").size(), c.createOnly ? 0 : 1);
        } else {
            EXPECT_EQ(Tree(target), c.arrived);
        }
        if (c.code == 0) {
            EXPECT_EQ(op->ResultText(code),
                      LoadString(c.createOnly ? Str::MsgWebFilesCreated : Str::MsgRunDone));
        } else {
            EXPECT_EQ(op->ResultText(code),
                      LoadString(Str::MsgWebLocalFileMissing).arg(Work("pic_small/W-3.jpg")) + "\n" +
                          LoadString(Str::MsgWebUnknownError).arg(c.code));
        }
        // What the run made stays in the working folder, event pictures' images too.
        if (!c.transferOnly) {
            QStringList made;
            if (c.thumbs)
                made << "pic_small/W-1.jpg"
                     << "pic_small/W-2.jpg"
                     << "pic_small/W-3.jpg";
            if (c.detail)
                made << "pic_large/W-1.jpg"
                     << "pic_large/W-2.jpg"
                     << "pic_large/W-3.jpg";
            made.sort();
            QStringList images = Tree(m_work).filter(".jpg");
            EXPECT_EQ(images, made);
            EXPECT_EQ(QFile::exists(Work("sqlimport/data.zip")), c.data);
        }
    }
}

TEST_F(WebTransferRunTest, ImagesHaveTheirSizesAndTheDataFilesArriveWhole) {
    test::CFtpTestServer server({});
    ASSERT_WEB_SERVER(server);
    MakeServerFolders(server);
    m_web.SetFtpPassword(kPassword);
    m_detail.ImageParams().resizeOn = 1;
    m_detail.ImageParams().maxSize = 150;
    // Larger than both edges; the third picture (30 x 20) is smaller and keeps its size.
    ASSERT_TRUE(test::TestPixels(400, 300).save(m_files + "/one.jpg", "JPEG"));
    ASSERT_TRUE(test::TestPixels(300, 400).save(m_files + "/two.jpg", "JPEG"));
    auto op = Op(server.Port());
    ASSERT_EQ(op->Run(), 0) << op->ResultText(-1).toStdString();
    const QString root = server.Root();
    EXPECT_EQ(QImage(root + "/gallery/pic_small/W-1.jpg").size(), QSize(175, 131));
    EXPECT_EQ(QImage(root + "/events/pic_large/W-2.jpg").size(), QSize(112, 150));
    for (const char* folder : {"pic_small", "pic_large"})
        EXPECT_EQ(QImage(root + "/gallery/" + folder + "/W-3.jpg").size(), QSize(30, 20)) << folder;
    EXPECT_EQ(test::ReadFile(root + "/gallery/sqlimport/data.txt"),
              test::ReadFile(Work("sqlimport/data.txt")));
    EXPECT_EQ(test::ReadFile(root + "/gallery/sqlimport/Data.zip"),
              test::ReadFile(Work("sqlimport/data.zip")));
    // The status lines in the run's order, the uploads' between them.
    QStringList steps;
    for (const QString& status : m_progress.statuses)
        if (!status.contains(" auf Webserver (")) steps << status;
    EXPECT_EQ(steps, (QStringList{LoadString(Str::WebStatusCheckServer), LoadString(Str::WebStatusPrepareDb),
                                  LoadString(Str::WebStatusMakeThumbs), LoadString(Str::WebStatusMakeDetail),
                                  LoadString(Str::WebStatusDataFiles), LoadString(Str::WebStatusSendThumbs),
                                  LoadString(Str::WebStatusSendDetail), LoadString(Str::WebStatusSendData)}));
    // Two per picture and pass, the data sets, the start and one spare; one step for the start and one per
    // file.
    EXPECT_EQ(m_progress.ranges, (QList<int>{3 * 2 + 3 * 2 + 1 + 2, 0}));
    EXPECT_EQ(m_progress.steps, 1 + 8);
    const QString log = Log();
    for (const char* line :
         {"Create thumbs", "Create detail images", "Copy thumbs to webserver",
          "Copy event thumbs to webserver", "Copy images to webserver", "Copy event images to webserver",
          "Copy database files to webserver", "Database file / SetCurrentDirectory: gallery/sqlimport"})
        EXPECT_TRUE(log.contains(QLatin1String(line))) << line;
    EXPECT_FALSE(log.contains(kPassword));
}

TEST_F(WebTransferRunTest, ClosingTextsSayWhatEndedTheRun) {
    // A wrong password: the failed step, the server's refusal and what to check, before any image is made.
    {
        test::CFtpTestServer server({});
        ASSERT_WEB_SERVER(server);
        MakeServerFolders(server);
        m_web.SetFtpPassword("Wrong-1x");
        auto op = Op(server.Port());
        const int code = op->Run();
        EXPECT_EQ(code, COpFtpTransfer::kConnectFailed);
        EXPECT_EQ(op->ResultText(code),
                  "Connect / Connect\n530 Authentication failed.\n" + LoadString(Str::MsgWebConnectFailed));
        EXPECT_TRUE(Arrived(server, 0).isEmpty());
        EXPECT_FALSE(Log().contains("Wrong-1x"));
        EXPECT_TRUE(Tree(m_work).filter(".jpg").isEmpty()) << "no image made for a server that refuses";
    }
    // Folders missing on the server: each is named, before any image is made and nothing is sent.
    {
        QDir(m_work).removeRecursively();
        test::CFtpTestServer server({});
        ASSERT_WEB_SERVER(server);
        MakeServerFolders(server, false);
        QDir(server.Root() + "/events/pic_large").removeRecursively();
        m_web.SetFtpPassword(kPassword);
        auto op = Op(server.Port());
        const int code = op->Run();
        EXPECT_EQ(code, COpWebTransfer::kFolderMissingOnServer);
        EXPECT_EQ(op->ResultText(code),
                  LoadString(Str::MsgWebServerFolderMissing).arg("events/pic_large") + "\n" +
                      LoadString(Str::MsgWebServerFolderMissing).arg("gallery/sqlimport"));
        EXPECT_TRUE(Arrived(server, 0).isEmpty());
        EXPECT_TRUE(Tree(m_work).filter(".jpg").isEmpty());
        EXPECT_EQ(server.Events("LOGIN", 1).filter("LOGIN").size(), 1);
    }
}

// A server that accepts and never greets: the window's thread stays free while the run waits for it (a
// timer of that thread fires), and its Cancel ends the run at once, not after the connection's attempts.
TEST_F(WebTransferRunTest, CancelEndsTheWaitForASilentServer) {
    test::CFtpTestServer server({.misbehaviour = "silent"});
    ASSERT_WEB_SERVER(server);
    m_web.SetFtpPassword(kPassword);
    auto op = Op(server.Port());
    bool fired = false;
    QTimer::singleShot(300, [&] {
        fired = true;
        op->RequestCancel();
    });
    QElapsedTimer timer;
    timer.start();
    const int code = op->Run();
    const qint64 elapsed = timer.elapsed();
    EXPECT_TRUE(fired);
    EXPECT_EQ(op->ResultText(code), LoadString(Str::MsgWebCancelled));
    EXPECT_TRUE(Tree(m_work).filter(".jpg").isEmpty());
    // Loose on purpose (Cancel came after 0.3 s): one attempt alone waits 5 s for the greeting.
    EXPECT_LT(elapsed, 4000);
}

TEST_F(WebTransferRunTest, AFailedImageEndsTheRunEvenWhenLaterOnesWork) {
    m_web.SetTypeFtp(0);
    m_web.SetPcRootFolder(test::MakeTempFolder("target"));
    struct Case {
        const char* name;
        bool detail;
        std::function<void()> spoil;
        int code;
        QString source;    // the file named in the message
        int detailImages;  // made in "pic_large"
    };
    const QString one = m_files + "/one.jpg";
    const QByteArray picture = test::ReadFile(one);
    const Case cases[] = {
        // W-1 is the pass's first: W-2 and W-3 are made after it and still the run fails.
        {"the first source is no picture", false, [&] { test::WriteFile(one, "no picture"); }, 1000, one, 0},
        // Only the thumbnail cannot be written; the detail pass after it works and does not hide that.
        {"a thumbnail cannot be written, the detail images can", true,
         [&] { QDir().mkpath(Work("pic_small/W-1.jpg/inside")); }, 1002, one, 3},
        // The detail pass fails on another picture: the thumbnail's failure is the one said.
        {"a thumbnail and another detail image cannot be written", true,
         [&] {
             QDir().mkpath(Work("pic_small/W-1.jpg/inside"));
             QDir().mkpath(Work("pic_large/W-3.jpg/inside"));
         },
         1002, one, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QDir(m_work).removeRecursively();
        test::WriteFile(one, picture);
        c.spoil();
        m_detail.SetCreate(c.detail ? 1 : 0);
        auto op = Op();
        const int code = op->Run();
        EXPECT_EQ(code, c.code);
        // Where the image could not be written, the file and the system's reason in German.
        const QString reason = c.code == 1002
                                   ? " " + LoadString(Str::MsgWebImageNotWritten)
                                               .arg(Work("pic_small/W-1.jpg"), SystemReason(EISDIR))
                                   : QString();
        EXPECT_EQ(op->ResultText(code), LoadString(Str::MsgWebImageFailed).arg(c.source) + reason + "\n" +
                                            LoadString(Str::MsgWebUnknownError).arg(c.code));
        EXPECT_TRUE(QFile::exists(Work("pic_small/W-3.jpg"))) << "the pass goes on after a failure";
        EXPECT_EQ(Tree(m_work + "/pic_large").filter(".jpg").filter(QRegularExpression("^[^/]+$")).size(),
                  c.detailImages);
        EXPECT_FALSE(QFile::exists(Work("sqlimport/data.txt"))) << "no data files after a failed pass";
        EXPECT_TRUE(Tree(m_web.GetPcRootFolder()).isEmpty()) << "nothing copied";
        EXPECT_TRUE(Log().contains("Processing file '" + one + "' / '" + Work("pic_small/W-1.jpg") +
                                   "' failed. Code: " + QString::number(c.code)));
    }
}

// A data set that cannot be written names its file and the system's reason in German, never a bare code.
TEST_F(WebTransferRunTest, ADataFileThatCannotBeWrittenNamesItAndTheReason) {
    m_web.SetTypeFtp(0);
    m_web.SetPcRootFolder(test::MakeTempFolder("target"));
    for (const char* name : {"data.txt", "Tbl_Object.xml", "Tbl_User.xml"}) {
        SCOPED_TRACE(name);
        QDir(m_work).removeRecursively();
        // A folder in the file's place: putting the written file there fails.
        const QString file = Work(QStringLiteral("sqlimport/") + QLatin1String(name));
        ASSERT_TRUE(QDir().mkpath(file + "/inside"));
        auto op = Op();
        const int code = op->Run();
        EXPECT_EQ(code, QString(name) == "data.txt" ? 1 : 2);
        EXPECT_EQ(op->ResultText(code),
                  LoadString(Str::MsgWebTextFileFailed).arg(file) + " " + SystemReason(EISDIR));
        EXPECT_TRUE(Tree(m_web.GetPcRootFolder()).isEmpty()) << "nothing copied";
    }
}

// The copy into the PC folder never writes through a link in the place of "pic_small", "pic_large" or
// "sqlimport": the run ends and names it.
TEST_F(WebTransferRunTest, ALinkedFolderInThePcFolderIsRefused) {
    m_web.SetTypeFtp(0);
    const QString victim = test::MakeTempFolder("victim");
    test::WriteFile(victim + "/W-1.jpg", "9 bytes!!");
    for (const char* folder : {"pic_small", "pic_large", "sqlimport"}) {
        SCOPED_TRACE(folder);
        const QString target = test::MakeTempFolder(QStringLiteral("pc-%1").arg(folder));
        for (const char* made : {"pic_small", "pic_large", "sqlimport"}) {
            if (QLatin1String(made) != QLatin1String(folder)) QDir(target).mkpath(QLatin1String(made));
        }
        ASSERT_TRUE(QFile::link(victim, target + "/" + folder));
        m_web.SetPcRootFolder(target);
        auto op = Op();
        const int code = op->Run();
        EXPECT_EQ(code, COpWebTransfer::kCopyFailed);
        EXPECT_TRUE(
            op->ResultText(code).startsWith(LoadString(Str::MsgFolderBelowIsLink).arg(target + "/" + folder)))
            << op->ResultText(code).toStdString();
        EXPECT_EQ(QDir(victim).entryList(QDir::Files), QStringList{"W-1.jpg"});
        EXPECT_EQ(test::ReadFile(victim + "/W-1.jpg"), "9 bytes!!");
    }
}

// Numbers that give one file name ("R/1" and "R_1", or one number twice) each get their record number,
// in the working folder and in the PC folder alike.
TEST_F(WebTransferRunTest, NumbersThatMeetInAFileNameGetDistinctImages) {
    m_web.SetTypeFtp(0);
    m_web.SetDbCreate(0);
    m_web.SetPcRootFolder(test::MakeTempFolder("target"));
    Exec("UPDATE Tbl_Bild SET BI_Nummer = 'R/1' WHERE BI_Nr = 1");
    Exec("UPDATE Tbl_Bild SET BI_Nummer = 'R_1' WHERE BI_Nr = 2");
    Exec("UPDATE Tbl_Bild SET BI_Nummer = 'R_1' WHERE BI_Nr = 3");
    auto op = Op();
    const int code = op->Run();
    ASSERT_EQ(code, 0) << op->ResultText(code).toStdString();
    EXPECT_EQ(QDir(m_work + "/pic_large").entryList(QDir::Files, QDir::Name),
              (QStringList{"R_1_1.jpg", "R_1_2.jpg", "R_1_3.jpg"}));
    // The event picture W-2 stays home without an event folder.
    EXPECT_EQ(QDir(m_web.GetPcRootFolder() + "/pic_large").entryList(QDir::Files, QDir::Name),
              (QStringList{"R_1_1.jpg", "R_1_3.jpg"}));
    // Each its own picture: W-1 is 64 x 48, W-2 48 x 64.
    const QSize first = QImageReader(m_work + "/pic_large/R_1_1.jpg").size();
    const QSize second = QImageReader(m_work + "/pic_large/R_1_2.jpg").size();
    EXPECT_GT(first.width(), first.height());
    EXPECT_LT(second.width(), second.height());
}

TEST_F(WebTransferRunTest, PicturesWithoutTheirFileAreListedAndNotSent) {
    AddPicture(4, "W-4", 0, m_files + "/gone.jpg");
    m_pictures = {4, 3, 2, 1, 99};
    test::CFtpTestServer server({});
    ASSERT_WEB_SERVER(server);
    MakeServerFolders(server);
    m_web.SetFtpPassword(kPassword);
    // A thumbnail of W-4 left by an earlier run is not sent in its place.
    QDir().mkpath(Work("pic_small"));
    test::WriteFile(Work("pic_small/W-4.jpg"), "stale");
    auto op = Op(server.Port());
    const int code = op->Run();
    EXPECT_EQ(code, 0);
    EXPECT_EQ(op->ResultText(code),
              LoadString(Str::MsgRunDone) + "\n\n" +
                  LoadString(Str::MsgWebSourcesMissing).arg("W-4: " + m_files + "/gone.jpg"));
    const QStringList arrived = Arrived(server, 8);
    EXPECT_EQ(arrived.size(), 8);
    EXPECT_TRUE(arrived.filter("W-4").isEmpty());
    EXPECT_TRUE(Log().contains("File '" + m_files + "/gone.jpg' does not exist."));
}

TEST_F(WebTransferRunTest, CancelInTheDetailPassStillWritesTheDataAndSendsNothing) {
    test::CFtpTestServer server({});
    ASSERT_WEB_SERVER(server);
    MakeServerFolders(server);
    m_web.SetFtpPassword(kPassword);
    auto op = Op(server.Port());
    m_progress.onPart = [&op](const QString& status, int position) {
        if (status == LoadString(Str::WebStatusMakeDetail) && position == 1) op->RequestCancel();
    };
    const int code = op->Run();
    EXPECT_EQ(op->ResultText(code), LoadString(Str::MsgWebCancelled));
    EXPECT_EQ(Tree(m_work + "/pic_large").size(), 1) << "the picture at hand is finished, no other";
    EXPECT_EQ(Tree(m_work + "/pic_small").size(), 3);
    EXPECT_TRUE(QFile::exists(Work("sqlimport/data.txt")));
    EXPECT_TRUE(QFile::exists(Work("sqlimport/data.zip")));
    EXPECT_EQ(server.Events("LOGIN", 1).filter("LOGIN").size(), 1) << "the connection is opened";
    EXPECT_TRUE(Arrived(server, 0).isEmpty()) << "and nothing sent";
}

TEST_F(WebTransferRunTest, AskedPasswordIsUsedOnlyWhenNoneIsHeld) {
    test::CFtpTestServer server({});
    ASSERT_WEB_SERVER(server);
    MakeServerFolders(server);
    m_thumbs.SetCreate(0);
    m_detail.SetCreate(0);
    m_web.SetFtpPassword(QString());
    int asked = 0;
    struct Case {
        const char* name;
        std::optional<QString> answer;
        int logins;
        QString text;
    };
    const Case cases[] = {
        {"typed", kPassword, 1, LoadString(Str::MsgRunDone)},
        {"question cancelled", std::nullopt, 0, LoadString(Str::MsgWebCancelled)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        asked = 0;
        const int before = static_cast<int>(server.Events("LOGIN").filter("LOGIN").size());
        auto op = Op(server.Port());
        op->SetPasswordRequest([&] {
            ++asked;
            return c.answer;
        });
        const int code = op->Run();
        EXPECT_EQ(asked, 1);
        EXPECT_EQ(op->ResultText(code), c.text);
        EXPECT_EQ(server.Events("LOGIN", before + c.logins).filter("LOGIN").size(), before + c.logins);
    }
    // A held password is not asked for.
    m_web.SetFtpPassword(kPassword);
    auto op = Op(server.Port());
    op->SetPasswordRequest([&] {
        ADD_FAILURE() << "asked although a password is held";
        return std::optional<QString>();
    });
    EXPECT_EQ(op->Run(), 0);
    EXPECT_FALSE(Log().contains(kPassword));
}

TEST_F(WebTransferRunTest, PictureNumbersCannotLeaveTheirFolders) {
    Exec("UPDATE Tbl_Bild SET BI_Nummer = ? WHERE BI_Nr = 1", {"../../x/..\\y\r\nDELE W-3.jpg"});
    Exec("UPDATE Tbl_Bild SET BI_Nummer = ? WHERE BI_Nr = 3", {"/etc/passwd"});
    test::CFtpTestServer server({});
    ASSERT_WEB_SERVER(server);
    MakeServerFolders(server);
    m_web.SetFtpPassword(kPassword);
    auto op = Op(server.Port());
    const int code = op->Run();
    ASSERT_EQ(code, 0) << op->ResultText(code).toStdString();
    const QStringList onServer = Tree(server.Root());
    EXPECT_EQ(onServer.size(), 8);
    for (const QString& file : onServer) {
        EXPECT_TRUE(QRegularExpression("^(gallery|events)/(pic_small|pic_large|sqlimport)/[^/]+$")
                        .match(file)
                        .hasMatch())
            << file.toStdString();
        EXPECT_FALSE(file.contains('\r') || file.contains('\n')) << file.toStdString();
    }
    EXPECT_TRUE(onServer.contains("gallery/pic_small/_etc_passwd.jpg"));
    // Nothing of the run outside the working folder's three sub-folders.
    for (const QString& file : Tree(m_work))
        EXPECT_TRUE(QRegularExpression("^(pic_small|pic_large|sqlimport)/[^/]+$").match(file).hasMatch())
            << file.toStdString();
    EXPECT_FALSE(QFile::exists(m_work + "/../x"));
    EXPECT_TRUE(QFile::exists(server.Root() + "/gallery/pic_large/_etc_passwd.jpg"));
}

TEST_F(WebTransferRunTest, WorkingFolderIsPrivate) {
    EXPECT_EQ(WebTransferFolder(), qEnvironmentVariable("XDG_CACHE_HOME", QDir::homePath() + "/.cache") +
                                       "/Wendrol/Zelvoria4/webtransfer");
    const QString base = test::MakeTempFolder("private");
    QString error;
    // Made with its sub-folders, 0700; a wider one of the user's own is narrowed.
    const QString root = base + "/a/webtransfer";
    ASSERT_TRUE(PrepareWebTransferFolder(root, &error)) << error.toStdString();
    for (const QString& folder : {root, root + "/pic_small", root + "/pic_large", root + "/sqlimport"})
        EXPECT_EQ(Mode(folder), 0700u) << folder.toStdString();
    ASSERT_EQ(::chmod(QFile::encodeName(root).constData(), 0755), 0);
    ASSERT_TRUE(PrepareWebTransferFolder(root, &error));
    EXPECT_EQ(Mode(root), 0700u);

    // A link in the place of the folder or of a sub-folder is refused; its target gets nothing.
    const QString elsewhere = test::MakeTempFolder("elsewhere");
    const QString linked = base + "/linked";
    ASSERT_TRUE(QFile::link(elsewhere, linked));
    EXPECT_FALSE(PrepareWebTransferFolder(linked, &error));
    EXPECT_TRUE(error.startsWith(linked)) << error.toStdString();
    const QString inner = base + "/inner";
    ASSERT_TRUE(QDir().mkpath(inner));
    ASSERT_TRUE(QFile::link(elsewhere, inner + "/sqlimport"));
    EXPECT_FALSE(PrepareWebTransferFolder(inner, &error));
    EXPECT_TRUE(QDir(elsewhere).isEmpty());

    // The run refuses too, and says why.
    m_work = linked;
    m_web.SetTypeFtp(0);
    auto op = Op();
    const int code = op->Run();
    EXPECT_EQ(code, COpWebTransfer::kWorkFolderRefused);
    EXPECT_TRUE(op->ResultText(code).startsWith(LoadString(Str::MsgWebWorkFolderRefused).arg(linked)))
        << op->ResultText(code).toStdString();

    // Another user's folder (only root can make one).
    if (::geteuid() == 0) {
        const QString foreign = base + "/foreign";
        ASSERT_TRUE(QDir().mkpath(foreign));
        ASSERT_EQ(::chown(QFile::encodeName(foreign).constData(), 4242, 4242), 0);
        EXPECT_FALSE(PrepareWebTransferFolder(foreign, &error));
    }
}

}  // namespace
}  // namespace zv::web_transfer_run
