#include <gtest/gtest.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QThread>
#include <atomic>
#include <barrier>
#include <csignal>
#include <cstring>
#include <thread>

#include "CSettingsStore.h"
#include "CSingleInstance.h"
#include "TestEnvironment.h"
#include "TestFiles.h"

namespace zv {
namespace {

QString LogPath() {
    return QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) +
           QStringLiteral("/Wendrol/Zelvoria4/logfile.txt");
}

// Waits (at most a generous while, so that a slow machine does not fail) until the log holds text.
bool WaitForLog(const QString& text) {
    QDeadlineTimer deadline(30000);
    while (!deadline.hasExpired()) {
        QFile file(LogPath());
        if (file.open(QIODevice::ReadOnly) && QString::fromUtf8(file.readAll()).contains(text)) return true;
        QThread::msleep(50);
    }
    return false;
}

int CountInLog(const QString& text) {
    QFile file(LogPath());
    if (!file.open(QIODevice::ReadOnly)) return 0;
    return static_cast<int>(QString::fromUtf8(file.readAll()).count(text));
}

TEST(SingleInstance, SecondStartRaisesTheFirstAndEnds) {
    {
        CSettingsStore store;
        store.PutString(QStringLiteral("Misc"), QStringLiteral("Option1"), QStringLiteral("1"));
    }
    QProcess first;
    first.setProgram(QStringLiteral(ZV_PROGRAM_PATH));
    first.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    first.start();
    ASSERT_TRUE(first.waitForStarted());
    ASSERT_TRUE(WaitForLog(QStringLiteral("\tOpen windows")))
        << "the first instance did not finish its start";

    QProcess second;
    second.setProgram(QStringLiteral(ZV_PROGRAM_PATH));
    second.start();
    ASSERT_TRUE(second.waitForFinished(30000));
    EXPECT_EQ(second.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(second.exitCode(), 0);

    EXPECT_TRUE(WaitForLog(QStringLiteral("Shown at the request of a second start")));
    // The second start did not empty the running instance's log.
    EXPECT_EQ(CountInLog(QStringLiteral("\tOpen windows")), 1);
    EXPECT_EQ(first.state(), QProcess::Running);
    first.kill();
    first.waitForFinished();
}

// Two starts at the same moment: exactly one takes the name and runs, the other finds it. Repeated,
// because the moment when both have failed to connect and both try to listen is short.
TEST(SingleInstance, OfTwoSimultaneousStartsExactlyOneRuns) {
    for (int round = 0; round < 25; ++round) {
        const QString name = QStringLiteral("ZvSimultaneous%1").arg(round);
        std::barrier together(2);
        std::atomic<int> running{0};
        auto start = [&] {
            CSingleInstance instance(name, test::TestHome());
            together.arrive_and_wait();
            if (instance.ActivateRunningInstance()) ++running;
            // Both have decided before either lets its name go.
            together.arrive_and_wait();
        };
        std::thread first(start);
        std::thread second(start);
        first.join();
        second.join();
        ASSERT_EQ(running.load(), 1) << "round " << round;
    }
}

// A name left behind by an instance that ended without cleaning up is taken over.
TEST(SingleInstance, NameLeftBehindIsTakenOver) {
    CSingleInstance first(QStringLiteral("ZvLeftBehind"), test::TestHome());
    test::WriteFile(first.ServerName(), "stale");
    EXPECT_TRUE(first.ActivateRunningInstance());
    CSingleInstance second(QStringLiteral("ZvLeftBehind"), test::TestHome());
    EXPECT_FALSE(second.ActivateRunningInstance());
}

// The socket lies in a folder of the user that nobody else may enter: the runtime folder when it is such
// a folder, else "run" in the data folder.
TEST(SingleInstance, TheSocketLiesInAFolderOfTheUserAlone) {
    const QString runtime = qEnvironmentVariable("XDG_RUNTIME_DIR");
    const QString data = test::MakeTempFolder(QStringLiteral("data"));
    const QString shared = test::MakeTempFolder(QStringLiteral("shared"));
    ASSERT_TRUE(QFile::setPermissions(shared, QFileDevice::Permissions::fromInt(0x7777)));
    struct Case {
        const char* name;
        QString runtime;  // XDG_RUNTIME_DIR; empty: unset
        QString folder;   // where the socket must lie
    };
    const Case cases[] = {
        {"runtime folder", runtime, runtime},
        {"none", QString(), data + QStringLiteral("/run")},
        {"one that others may enter", shared, data + QStringLiteral("/run")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.runtime.isEmpty()) {
            qunsetenv("XDG_RUNTIME_DIR");
        } else {
            qputenv("XDG_RUNTIME_DIR", QFile::encodeName(c.runtime));
        }
        CSingleInstance instance(QStringLiteral("ZvFolder"), data);
        EXPECT_EQ(QFileInfo(instance.ServerName()).absolutePath(), c.folder);
        EXPECT_EQ(QFileInfo(c.folder).permissions() & 0x0077, QFileDevice::Permissions());
        EXPECT_TRUE(instance.ActivateRunningInstance());
        EXPECT_TRUE(QFileInfo::exists(instance.ServerName()));
    }
    qputenv("XDG_RUNTIME_DIR", QFile::encodeName(runtime));
}

// A socket on the name held by another user (one who made it, or root's listener handed to another
// user) is not taken for the running instance: this start runs and owns the name.
TEST(SingleInstance, AnotherUsersSocketIsNotTheRunningInstance) {
    if (::geteuid() != 0) GTEST_SKIP() << "needs to listen as another user";
    CSingleInstance first(QStringLiteral("ZvForeign"), test::TestHome());
    const QByteArray path = QFile::encodeName(first.ServerName());
    int ready[2];
    ASSERT_EQ(::pipe(ready), 0);
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        std::strncpy(address.sun_path, path.constData(), sizeof address.sun_path - 1);
        const bool listening = ::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0 &&
                               ::chmod(path.constData(), 0777) == 0 && ::setuid(65534) == 0 &&
                               ::listen(fd, 8) == 0;
        const char state = listening ? '1' : '0';
        (void)!::write(ready[1], &state, 1);
        for (;;) ::pause();
    }
    char state = 0;
    ASSERT_EQ(::read(ready[0], &state, 1), 1);
    ::close(ready[0]);
    ::close(ready[1]);
    EXPECT_EQ(state, '1');
    EXPECT_TRUE(first.ActivateRunningInstance());
    // The name is now this user's instance.
    CSingleInstance second(QStringLiteral("ZvForeign"), test::TestHome());
    EXPECT_FALSE(second.ActivateRunningInstance());
    ::kill(child, SIGKILL);
    ::waitpid(child, nullptr, 0);
}

}  // namespace
}  // namespace zv
