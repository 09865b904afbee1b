#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QThread>
#include <atomic>
#include <barrier>
#include <thread>

#include "CSettingsStore.h"
#include "CSingleInstance.h"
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
            CSingleInstance instance(name);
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
    CSingleInstance first(QStringLiteral("ZvLeftBehind"));
    test::WriteFile(QDir::tempPath() + QLatin1Char('/') + first.ServerName(), "stale");
    EXPECT_TRUE(first.ActivateRunningInstance());
    CSingleInstance second(QStringLiteral("ZvLeftBehind"));
    EXPECT_FALSE(second.ActivateRunningInstance());
}

}  // namespace
}  // namespace zv
