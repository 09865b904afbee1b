// The FTP client of the web transfer against a real FTP server on 127.0.0.1.
#include <gtest/gtest.h>

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <thread>

#include "CLogFile.h"
#include "COpFtpTransfer.h"
#include "COptionWeb.h"
#include "CStringTable.h"
#include "FtpTestServer.h"
#include "IWebRunProgress.h"
#include "StringIds.h"
#include "TestFiles.h"

using namespace zv;

namespace {

// Notes each wait and returns at once, so that the order and length of the pauses can be compared
// without spending the time. The answer true means that the wait was not cancelled.
class CFakeClock : public IFtpClock {
  public:
    bool Pause(int ms) override {
        pauses << ms;
        return true;
    }
    QList<int> pauses;
};

// Keeps the status texts and counts the steps of the total bar. The calls for the part bar are
// ignored, since no test here looks at them.
class CRecordingProgress : public IWebRunProgress {
  public:
    void SetPartRange(int) override {}
    void SetPartPosition(int) override {}
    void StepTotal() override { ++totalSteps; }
    void SetStatus(const QString& text) override { statuses << text; }
    int totalSteps = 0;
    QStringList statuses;
};

class FtpTransferTest : public ::testing::Test {
  protected:
    // The log is one instance for the whole process, so each test points it to a file of its own.
    // The path is set before Clear(), which would otherwise work on the previous one. The retry
    // test calls this again for each of its cases.
    void SetUp() override {
        m_log = test::MakeTempFolder(QStringLiteral("log")) + QStringLiteral("/logfile.txt");
        CLogFile::GetInstance().SetPath(m_log);
        CLogFile::GetInstance().Clear();
    }
    // Takes the shared log off this test's file, so that later code does not write into its
    // folder.
    void TearDown() override { CLogFile::GetInstance().SetPath(QString()); }

    // A transfer to server with the run's settings and the fake clock.
    std::unique_ptr<COpFtpTransfer> Transfer(
        const test::CFtpTestServer& server,
        const QString& password = QLatin1String(test::CFtpTestServer::kPassword)) {
        // The transfer gets pointers to the fixture's clock and progress and must not outlive
        // them; as a local of a test body it does not. It is returned unconnected, so a test can
        // still change port, login, time-outs or certificates before Connect().
        auto transfer = std::make_unique<COpFtpTransfer>(&m_clock);
        transfer->SetAgent(QStringLiteral("ZELVORIA"));
        transfer->SetServer(QStringLiteral("127.0.0.1"));
        transfer->SetPort(server.Port());
        transfer->SetAccount(QLatin1String(test::CFtpTestServer::kUser));
        transfer->SetPassword(password);
        transfer->SetConnectTimeout(10000);
        transfer->SetDataSendTimeout(5000);
        transfer->SetDataReceiveTimeout(5000);
        transfer->SetProgress(&m_progress);
        return transfer;
    }
    // The byte at i is i * 7 + 3, cut to eight bits. As 7 and 256 share no factor, 256 bytes in a
    // row hold each value once: i = 1 gives 10, a line feed, and i = 38 gives 269 - 256 = 13, a
    // carriage return. A transfer that changed line ends would therefore not compare equal.
    QString LocalFile(const QString& name, qsizetype bytes) {
        QString path = test::MakeTempFolder(QStringLiteral("local")) + QLatin1Char('/') + name;
        QByteArray content(bytes, '\0');
        for (qsizetype i = 0; i < bytes; ++i) {
            content[i] = static_cast<char>(i * 7 + 3);
        }
        test::WriteFile(path, content);
        return path;
    }
    QString Log() { return QString::fromUtf8(test::ReadFile(m_log)); }
    // Compares the beginning only, so "LOGIN" counts each login whatever account and TLS state
    // follow it.
    static int Count(const QStringList& events, const QString& prefix) {
        return static_cast<int>(std::count_if(events.begin(), events.end(),
                                              [&](const QString& e) { return e.startsWith(prefix); }));
    }

    CFakeClock m_clock;
    CRecordingProgress m_progress;
    QString m_log;
};

// A macro and not a function: ASSERT_TRUE returns from the function it stands in, and here that
// has to be the test body, or the test would go on without a server.
#define ASSERT_SERVER(server) \
    ASSERT_TRUE((server).StartError().isEmpty()) << (server).StartError().toStdString()

TEST_F(FtpTransferTest, UploadsIntoAFolderEnteredFromTheRoot) {
    test::CFtpTestServer server({});
    ASSERT_SERVER(server);
    // Made on the server's disk beforehand: entering a folder that is missing fails, as the next
    // test shows.
    QDir(server.Root()).mkpath(QStringLiteral("gallery/pic_small"));
    const QString local = LocalFile(QStringLiteral("P 0001.jpg"), 1999);
    // The login from the web settings; their password is empty (no keyring), so the typed one counts.
    auto transfer = Transfer(server, QStringLiteral("not this one"));
    COptionWeb web;
    web.SetFtpServer(QStringLiteral("127.0.0.1"));
    web.SetFtpAccount(QLatin1String(test::CFtpTestServer::kUser));
    transfer->SetLogin(web, QLatin1String(test::CFtpTestServer::kPassword));

    ASSERT_EQ(transfer->Connect(), COpFtpTransfer::kOk) << transfer->GetErrorText().toStdString();
    EXPECT_FALSE(transfer->IsEncrypted()) << "the server offers no TLS";
    ASSERT_EQ(transfer->SetCurrentDirectory(QStringLiteral("gallery/pic_small")), COpFtpTransfer::kOk)
        << transfer->GetErrorText().toStdString();
    // The folder was given without a leading slash and is reported with one, so both spellings
    // mean a path from the root.
    EXPECT_EQ(transfer->GetCurrentFolder(), QStringLiteral("/gallery/pic_small"));
    ASSERT_EQ(transfer->CopyFileToFtpServer(local), COpFtpTransfer::kOk)
        << transfer->GetErrorText().toStdString();

    EXPECT_EQ(test::ReadFile(server.Root() + QStringLiteral("/gallery/pic_small/P 0001.jpg")),
              test::ReadFile(local));
    const QString status =
        QStringLiteral("Datei P 0001.jpg (1kB) auf Webserver (/gallery/pic_small) kopieren. Nr: 1");
    EXPECT_EQ(m_progress.statuses, QStringList{status}) << "1999 bytes are 1kB";
    EXPECT_EQ(m_progress.totalSteps, 1);
    EXPECT_EQ(transfer->GetFileNumber(), 1);
    const QString log = Log();
    EXPECT_TRUE(log.contains(status));
    EXPECT_TRUE(log.contains(QStringLiteral("PutFile: P 0001.jpg")));
    // These come from Connect() and SetCurrentDirectory(); the upload adds none, as the retry test
    // expects no pause before its first refusal.
    EXPECT_EQ(m_clock.pauses, (QList<int>{100, 300, 300}));

    // A second folder is entered from the root again.
    QDir(server.Root()).mkpath(QStringLiteral("events"));
    // The transfer still stands in /gallery/pic_small. If the new folder were taken as relative to
    // it, the file would not turn up in /events.
    ASSERT_EQ(transfer->SetCurrentDirectory(QStringLiteral("/events")), COpFtpTransfer::kOk);
    ASSERT_EQ(transfer->CopyFileToFtpServer(local), COpFtpTransfer::kOk);
    EXPECT_TRUE(QFile::exists(server.Root() + QStringLiteral("/events/P 0001.jpg")));
    EXPECT_EQ(Count(server.Events(), QStringLiteral("LOGIN gallery tls=0")), 1)
        << "one connection for the run";

    EXPECT_EQ(transfer->Close(), COpFtpTransfer::kOk);
    EXPECT_EQ(transfer->CopyFileToFtpServer(local), COpFtpTransfer::kNotConnected);
    EXPECT_EQ(transfer->GetFileNumber(), 2) << "an upload without connection counts no file";
}

TEST_F(FtpTransferTest, FailuresSayWhereAndWhy) {
    test::CFtpTestServer server({});
    ASSERT_SERVER(server);
    const QString wrong = QStringLiteral("Wrong-7zq");
    auto refused = Transfer(server);
    COptionWeb web;
    web.SetFtpServer(QStringLiteral("127.0.0.1"));
    web.SetFtpAccount(QLatin1String(test::CFtpTestServer::kUser));
    web.SetFtpPassword(wrong);
    // The counterpart to the first test: a password in the web settings wins over the typed one,
    // so the right one passed here does not help and the login is refused.
    refused->SetLogin(web, QLatin1String(test::CFtpTestServer::kPassword));  // the keyring's password counts
    EXPECT_EQ(refused->Connect(), COpFtpTransfer::kConnectFailed);
    // An error text starts with the step that failed, followed on the next line by the server's
    // own answer.
    EXPECT_EQ(refused->GetErrorText(), QStringLiteral("Connect / Connect\n530 Authentication failed."));
    // After a failed Connect() the upload reports the missing connection and does not try to
    // connect by itself.
    EXPECT_EQ(refused->CopyFileToFtpServer(LocalFile(QStringLiteral("a.jpg"), 10)),
              COpFtpTransfer::kNotConnected);

    auto transfer = Transfer(server);
    ASSERT_EQ(transfer->Connect(), COpFtpTransfer::kOk);
    EXPECT_EQ(transfer->SetCurrentDirectory(QStringLiteral("/no/such")), COpFtpTransfer::kFolderFailed);
    // A failed change leaves no current folder, so no later message can name one that was not
    // entered.
    EXPECT_EQ(transfer->GetCurrentFolder(), QString());
    EXPECT_TRUE(
        transfer->GetErrorText().startsWith(QStringLiteral("SetCurrentDirectory / SetNewFolder\n550 ")))
        << transfer->GetErrorText().toStdString();

    const QString missing = test::MakeTempFolder(QStringLiteral("gone")) + QStringLiteral("/gone.jpg");
    // The local file is looked for before a step is counted, so the total bar stays where it is.
    EXPECT_EQ(transfer->CopyFileToFtpServer(missing), COpFtpTransfer::kLocalFileMissing);
    EXPECT_TRUE(Log().contains(QStringLiteral("File not found: ") + missing));
    EXPECT_EQ(m_progress.totalSteps, 0) << "the total bar does not move for a missing file";

    // Read after both a failed and a successful login, so neither the refused password nor the
    // valid one may have been logged by then.
    const QString log = Log();
    EXPECT_FALSE(log.contains(wrong));
    EXPECT_FALSE(log.contains(QLatin1String(test::CFtpTestServer::kPassword)));

    // No server on the port: the connection fails after its attempts.
    const int port = server.Port();
    auto nowhere = Transfer(server);
    {
        // Serves only to find a port where nothing listens: the server is gone at the end of the
        // block and its number stays in nowhere.
        test::CFtpTestServer other({});
        ASSERT_SERVER(other);
        nowhere->SetPort(other.Port());
    }
    ASSERT_NE(nowhere->Connect(), COpFtpTransfer::kOk);
    EXPECT_TRUE(nowhere->GetErrorText().startsWith(QStringLiteral("Connect / Connect\n")));
    EXPECT_NE(port, 0);
}

// refused is how many uploads the server turns down, with -1 for all of them. attempts is retries
// plus 1, the first try: 2 refusals give 3 attempts, and without a success it ends after 5
// retries, at 6.
struct RetryCase {
    const char* name;
    int refused;
    int result;
    int attempts;
    int retries;
};

TEST_F(FtpTransferTest, RetriesAfterReconnecting) {
    const RetryCase cases[] = {
        {"refused twice", 2, COpFtpTransfer::kOk, 3, 2},
        {"refused always", -1, COpFtpTransfer::kUploadFailed, 6, 5},
    };
    for (const RetryCase& c : cases) {
        SCOPED_TRACE(c.name);
        // GoogleTest calls this once per test and not per case. The log lines are counted below,
        // so the second case needs an empty log.
        SetUp();
        m_clock.pauses.clear();
        test::CFtpTestServer server({.tls = false, .refuseUploads = c.refused});
        ASSERT_SERVER(server);
        QDir(server.Root()).mkpath(QStringLiteral("gallery"));
        const QString local = LocalFile(QStringLiteral("r.jpg"), 3000);
        auto transfer = Transfer(server);
        ASSERT_EQ(transfer->Connect(), COpFtpTransfer::kOk);
        ASSERT_EQ(transfer->SetCurrentDirectory(QStringLiteral("gallery")), COpFtpTransfer::kOk);
        // Drops the pauses of the connection and the folder change above, which leaves just those
        // of the upload and its retries.
        m_clock.pauses.clear();

        EXPECT_EQ(transfer->CopyFileToFtpServer(local), c.result);
        EXPECT_EQ(Log().count(QStringLiteral("PutFile retry")), c.retries);
        EXPECT_EQ(Log().count(QStringLiteral("PutFile: r.jpg")), c.attempts);
        const QStringList events = server.Events(QStringLiteral("STOR"), c.attempts);
        EXPECT_EQ(Count(events, QStringLiteral("STOR /gallery/r.jpg")), c.attempts);
        EXPECT_EQ(Count(events, QStringLiteral("LOGIN")), 1 + c.retries) << "a reconnection per retry";
        QList<int> pauses;
        for (int i = 0; i < c.retries; ++i) {
            // One retry waits 1000 and 10000 ms and then repeats the 100, 300 and 300 of a new
            // connection and folder change, 11.7 seconds together. Five retries would take 58.5
            // seconds on a real clock.
            pauses << 1000 << 10000 << 100 << 300 << 300;
        }
        EXPECT_EQ(m_clock.pauses, pauses);
        // Counts files and not attempts: it is 1 after three tries and after six, even if the file
        // did not arrive.
        EXPECT_EQ(transfer->GetFileNumber(), 1);
        EXPECT_EQ(QFile::exists(server.Root() + QStringLiteral("/gallery/r.jpg")),
                  c.result == COpFtpTransfer::kOk);
        if (c.result != COpFtpTransfer::kOk) {
            EXPECT_EQ(transfer->GetErrorText(),
                      QStringLiteral("SetCurrentDirectory / PutFile\n550 Upload refused. LastError: 25"));
        }
    }
}

// Against pyftpdlib as it comes, TLS offered or required: several files, each on an encrypted data
// connection of its own, arrive whole; the server's certificate is verified first.
TEST_F(FtpTransferTest, EncryptsWhenTheServerOffersTlsAndRefusesAnUnverifiedOne) {
    // The server either offers TLS or insists on it; the transfer has to behave the same in both.
    for (const bool required : {false, true}) {
        SCOPED_TRACE(required ? "TLS required" : "TLS offered");
        test::CFtpTestServer server({.tls = true, .tlsRequired = required});
        ASSERT_SERVER(server);
        QDir(server.Root()).mkpath(QStringLiteral("gallery"));
        const QString local = LocalFile(QStringLiteral("t.jpg"), 5000);
        const QString large = LocalFile(QStringLiteral("large.jpg"), 3'000'001);

        // No trusted certificate is set here, so the server's own cannot be verified. The refusal
        // has to come before the login, or the password would already have gone out.
        auto unverified = Transfer(server);
        EXPECT_EQ(unverified->Connect(), COpFtpTransfer::kConnectFailed);
        EXPECT_EQ(Count(server.Events(), QStringLiteral("LOGIN")), 0)
            << "no login to a server that is not verified";

        auto transfer = Transfer(server);
        // Has to be set before Connect(), where the verification takes place.
        transfer->SetTrustedCertificates(server.Certificate());
        ASSERT_EQ(transfer->Connect(), COpFtpTransfer::kOk) << transfer->GetErrorText().toStdString();
        EXPECT_TRUE(transfer->IsEncrypted());
        ASSERT_EQ(transfer->SetCurrentDirectory(QStringLiteral("gallery")), COpFtpTransfer::kOk);
        // The first file is sent twice, which makes three data connections and explains the two
        // STOR events for t.jpg below. The large one, just over 3 MB, is compared byte for byte.
        for (const QString& file : {local, large, local}) {
            ASSERT_EQ(transfer->CopyFileToFtpServer(file), COpFtpTransfer::kOk)
                << transfer->GetErrorText().toStdString();
        }
        const QStringList events = server.Events(QStringLiteral("STORED"), 3);
        EXPECT_TRUE(events.contains(QStringLiteral("LOGIN gallery tls=1")))
            << events.join(QLatin1Char('|')).toStdString();
        EXPECT_EQ(Count(events, QStringLiteral("STOR /gallery/t.jpg tls=1 prot=1")), 2);
        EXPECT_TRUE(events.contains(QStringLiteral("STORED /gallery/t.jpg 5000")));
        EXPECT_TRUE(events.contains(QStringLiteral("STORED /gallery/large.jpg 3000001")));
        EXPECT_EQ(test::ReadFile(server.Root() + QStringLiteral("/gallery/large.jpg")),
                  test::ReadFile(large));
        EXPECT_FALSE(Log().contains(QLatin1String(test::CFtpTestServer::kPassword)));
    }
}

// A server that cuts the upload or answers a line too long: the message is the failing step's, neither an
// earlier refusal of the server (its "502" to AUTH TLS) nor an earlier note of the client (the address of
// an active data connection).
TEST_F(FtpTransferTest, AFailureSaysTheErrorOfTheStepThatFailed) {
    // upload tells where the failure is expected: false means that Connect() already fails, true
    // that the connection stands and the copy fails.
    struct Case {
        const char* name;
        const char* misbehaviour;
        bool upload;
        QStringList texts;  // one of them ends the error text
    };
    // The cut upload may end with either of two messages, as the client may notice the closed
    // connection or run into its time-out first.
    const Case cases[] = {
        {"an answer line of 10 MB", "longline", false, {LoadString(Str::MsgFtpAnswerUnread)}},
        {"an upload cut after its first bytes",
         "cut",
         true,
         {LoadString(Str::MsgFtpConnectionCut), LoadString(Str::MsgFtpTimeout)}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        test::CFtpTestServer server({.misbehaviour = c.misbehaviour});
        ASSERT_SERVER(server);
        auto transfer = Transfer(server);
        // One second instead of five, so that a wait that runs out, and its repetition in each
        // retry, stays short.
        transfer->SetDataSendTimeout(1000);
        transfer->SetDataReceiveTimeout(1000);
        const int connected = transfer->Connect();
        QString text = transfer->GetErrorText();
        if (c.upload) {
            ASSERT_EQ(connected, COpFtpTransfer::kOk) << text.toStdString();
            ASSERT_EQ(transfer->SetCurrentDirectory(QStringLiteral("gallery")), COpFtpTransfer::kOk);
            EXPECT_EQ(transfer->CopyFileToFtpServer(LocalFile(QStringLiteral("c.jpg"), 3'000'000)),
                      COpFtpTransfer::kUploadFailed);
            text = transfer->GetErrorText();
            // An upload error carries the code behind the message, so this tail is cut off before
            // the end of the text is compared. If the tail were missing, left(-1) would keep the
            // whole text.
            text = text.left(text.lastIndexOf(QStringLiteral(" LastError: ")));
        } else {
            EXPECT_EQ(connected, COpFtpTransfer::kConnectFailed);
        }
        EXPECT_TRUE(std::any_of(c.texts.begin(), c.texts.end(), [&](const QString& expected) {
            // The line feed in front makes the expected message the whole end of the text after a
            // line break, so it cannot pass as the tail of a longer message.
            return text.endsWith('\n' + expected);
        })) << text.toStdString();
    }
}

// A server that takes the connection and never greets: Cancel, from another thread, ends the wait at once
// instead of after the attempts' time-outs (three of a minute here).
TEST_F(FtpTransferTest, CancelEndsTheWaitForASilentServer) {
    test::CFtpTestServer server({.misbehaviour = "silent"});
    ASSERT_SERVER(server);
    auto transfer = Transfer(server);
    // Far above the limit checked at the end, so an early return can only come from the cancel
    // request and not from a time-out.
    transfer->SetDataReceiveTimeout(60000);
    transfer->SetDataSendTimeout(60000);
    QElapsedTimer timer;
    timer.start();
    // Connect() blocks this thread, so the request has to come from another one; the 300 ms give
    // it time to reach its wait.
    std::thread cancel([&] {
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
        transfer->RequestCancel();
    });
    const int code = transfer->Connect();
    const qint64 elapsed = timer.elapsed();
    // Joined before the first check: a std::thread destroyed while still joinable ends the whole
    // process, and the lambda uses transfer by reference.
    cancel.join();
    EXPECT_EQ(code, COpFtpTransfer::kConnectFailed);
    EXPECT_TRUE(transfer->IsCancelled());
    EXPECT_EQ(transfer->GetErrorText(), "Connect / Connect\n" + LoadString(Str::MsgFtpCancelled));
    // Loose on purpose: the point is "long before the first time-out", not a measure of speed.
    EXPECT_LT(elapsed, 30000);
}

// Uses the real clock, not the fake one of the fixture. A pause that runs its full time gives
// true, a cancelled one false.
TEST(FtpClock, ACancelRequestFromAnotherThreadEndsTheSleep) {
    CSleepingClock clock;
    EXPECT_TRUE(clock.Pause(5));
    std::thread cancel([&] {
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
        clock.RequestCancel();
    });
    // An hour, so that the test can end in good time only if the request wakes the sleeper.
    EXPECT_FALSE(clock.Pause(60 * 60 * 1000));
    cancel.join();
    // The request is not used up by the wait it ended, so a retry that pauses several times cannot
    // go on after Cancel.
    EXPECT_FALSE(clock.Pause(10)) << "and later waits end at once";
}

}  // namespace
