#include <gtest/gtest.h>

#include <QFile>
#include <QRegularExpression>

#include "CLogFile.h"
#include "COpCheckMessageQueue.h"
#include "TestEnvironment.h"
#include "TestFiles.h"

#include <QTimer>

namespace zv {
namespace {

class LogFileTest : public ::testing::Test {
  protected:
    void SetUp() override {
        m_path = test::TestHome() + QStringLiteral("/logfile.txt");
        CLogFile::GetInstance().SetPath(m_path);
    }
    void TearDown() override { CLogFile::GetInstance().SetPath(QString()); }
    QString m_path;
};

TEST_F(LogFileTest, StampHasDayMonthYearAndTime) {
    EXPECT_EQ(CLogFile::FormatStamp(QDateTime(QDate(2016, 3, 7), QTime(9, 5, 3))),
              QStringLiteral("07.03.2016 09:05:03"));
    EXPECT_EQ(CLogFile::FormatStamp(QDateTime(QDate(2026, 12, 31), QTime(23, 59, 59))),
              QStringLiteral("31.12.2026 23:59:59"));
}

TEST_F(LogFileTest, NothingIsWrittenBeforeClearCreatedTheFile) {
    CLogFile::GetInstance().Log(QStringLiteral("lost"));
    EXPECT_FALSE(QFile::exists(m_path));
}

TEST_F(LogFileTest, ClearEmptiesAndLogAppendsStampedLines) {
    test::WriteFile(m_path, "old content\r\n");
    CLogFile& log = CLogFile::GetInstance();
    log.Clear();
    EXPECT_TRUE(test::ReadFile(m_path).isEmpty());
    log.Log(QStringLiteral("Start"));
    log.Log(QStringLiteral("Settings:\nA=1"));
    const QString content = QString::fromUtf8(test::ReadFile(m_path));
    const QRegularExpression pattern(
        QStringLiteral("^\\d\\d\\.\\d\\d\\.\\d{4} \\d\\d:\\d\\d:\\d\\d\\tStart\\r\\n"
                       "\\d\\d\\.\\d\\d\\.\\d{4} \\d\\d:\\d\\d:\\d\\d\\tSettings:\\nA=1\\r\\n$"));
    EXPECT_TRUE(pattern.match(content).hasMatch()) << content.toStdString();
}

TEST_F(LogFileTest, EnabledFlagOnlyGatesLogIfEnabled) {
    CLogFile& log = CLogFile::GetInstance();
    log.Clear();
    log.LogIfEnabled(QStringLiteral("hidden"));
    log.SetEnabled(1);
    log.LogIfEnabled(QStringLiteral("shown"));
    log.SetEnabled(0);
    const QString content = QString::fromUtf8(test::ReadFile(m_path));
    EXPECT_FALSE(content.contains(QStringLiteral("hidden")));
    EXPECT_TRUE(content.contains(QStringLiteral("shown")));
}

TEST(MessagePump, RunsWaitingEventsAndReturnsZero) {
    bool ran = false;
    QTimer::singleShot(0, [&ran] { ran = true; });
    for (int i = 0; i < 100 && !ran; ++i) {
        EXPECT_EQ(COpCheckMessageQueue::PumpMessages(), 0);
    }
    EXPECT_TRUE(ran);
}

}  // namespace
}  // namespace zv
